// Loopback TCP connections a test speaks on itself, to play a cluster node that does not follow the protocol or to
// stand in for one, and the byte layout of the cluster's messages (see Host/DisplayCluster/README.md, "Messages").

#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace PivoraTest
{
	class FRawPeer
	{
	public:
		explicit FRawPeer(int InSocket) : Socket(InSocket) {}
		~FRawPeer();
		FRawPeer(const FRawPeer&) = delete;
		FRawPeer& operator=(const FRawPeer&) = delete;

		/** A connection to the loopback port; null when nothing listens there. */
		static std::unique_ptr<FRawPeer> Connect(int Port);
		/** Listens on the loopback port and takes the first connection; null when the port cannot be bound or nothing
		 * connects within two minutes. */
		static std::unique_ptr<FRawPeer> AcceptOne(int Port);

		void Send(const std::string& Bytes) const;
		/** Reads what the peer sends until it has at least Count bytes or the connection ends. */
		std::string Read(size_t Count) const;
		/** Reads one whole cluster message (length, kind and fields); empty when the connection ended first. */
		std::string ReadMessage() const;

	private:
		int Socket;
	};

	/** A cluster message: a 32-bit little-endian length of the kind byte and the fields, then those. */
	std::string ClusterMessage(char Kind, const std::string& Fields);
	/** Fields as messages hold them: little-endian integers, and a text as a 32-bit count of UTF-16 code units and
	 * the code units. */
	std::string ClusterU32(uint32_t Value);
	std::string ClusterU64(uint64_t Value);
	std::string ClusterText(const std::u16string& Value);
} // namespace PivoraTest
