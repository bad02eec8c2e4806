#include "TestSupport/RawPeer.h"

#include <algorithm>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace PivoraTest
{
	namespace
	{
		/** Longer than any node takes to start: a node that never comes fails the test instead of hanging it. */
		constexpr int AcceptWaitMs = 120000;

		sockaddr_in Loopback(int Port)
		{
			sockaddr_in Address = {};
			Address.sin_family = AF_INET;
			Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			Address.sin_port = htons(uint16_t(Port));
			return Address;
		}
	} // namespace

	FRawPeer::~FRawPeer()
	{
		::close(Socket);
	}

	std::unique_ptr<FRawPeer> FRawPeer::Connect(int Port)
	{
		const int Socket = ::socket(AF_INET, SOCK_STREAM, 0);
		const sockaddr_in Address = Loopback(Port);
		if (::connect(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0)
		{
			::close(Socket);
			return nullptr;
		}
		return std::make_unique<FRawPeer>(Socket);
	}

	std::unique_ptr<FRawPeer> FRawPeer::AcceptOne(int Port)
	{
		const int Listener = ::socket(AF_INET, SOCK_STREAM, 0);
		const int On = 1;
		::setsockopt(Listener, SOL_SOCKET, SO_REUSEADDR, &On, sizeof(On));
		const sockaddr_in Address = Loopback(Port);
		if (::bind(Listener, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0 ||
		    ::listen(Listener, 1) != 0)
		{
			::close(Listener);
			return nullptr;
		}
		pollfd Waiting = {Listener, POLLIN, 0};
		const int Socket = ::poll(&Waiting, 1, AcceptWaitMs) == 1 ? ::accept(Listener, nullptr, nullptr) : -1;
		::close(Listener);
		return Socket < 0 ? nullptr : std::make_unique<FRawPeer>(Socket);
	}

	void FRawPeer::Send(const std::string& Bytes) const
	{
		::send(Socket, Bytes.data(), Bytes.size(), MSG_NOSIGNAL);
	}

	std::string FRawPeer::Read(size_t Count) const
	{
		std::string Bytes;
		char Buffer[256];
		while (Bytes.size() < Count)
		{
			const ssize_t Got = ::recv(Socket, Buffer, std::min(sizeof(Buffer), Count - Bytes.size()), 0);
			if (Got <= 0)
			{
				break;
			}
			Bytes.append(Buffer, size_t(Got));
		}
		return Bytes;
	}

	std::string FRawPeer::ReadMessage() const
	{
		const std::string Length = Read(4);
		if (Length.size() < 4)
		{
			return {};
		}
		const uint32_t Count = uint32_t(uint8_t(Length[0])) | uint32_t(uint8_t(Length[1])) << 8 |
		                       uint32_t(uint8_t(Length[2])) << 16 | uint32_t(uint8_t(Length[3])) << 24;
		const std::string Rest = Read(Count);
		return Rest.size() < Count ? std::string() : Length + Rest;
	}

	std::string ClusterMessage(char Kind, const std::string& Fields)
	{
		return ClusterU32(uint32_t(Fields.size() + 1)) + Kind + Fields;
	}

	std::string ClusterU32(uint32_t Value)
	{
		return {char(Value), char(Value >> 8), char(Value >> 16), char(Value >> 24)};
	}

	std::string ClusterU64(uint64_t Value)
	{
		return ClusterU32(uint32_t(Value)) + ClusterU32(uint32_t(Value >> 32));
	}

	std::string ClusterText(const std::u16string& Value)
	{
		std::string Bytes = ClusterU32(uint32_t(Value.size()));
		for (const char16_t Unit : Value)
		{
			Bytes += char(Unit);
			Bytes += char(Unit >> 8);
		}
		return Bytes;
	}
} // namespace PivoraTest
