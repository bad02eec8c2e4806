/*
 * Moves length-prefixed messages over TCP sockets and opens the connections they need, on the
 * connecting and on the listening side. Waiting for input goes through WaitFor, which polls until
 * an absolute deadline, so that several reads or accepts can share one time limit. Receive reads
 * the prefix and then the body through ReadExactly, while Send writes bytes that already carry
 * their prefix. Connect and Accept wrap each new socket in a connection object, which owns it from
 * then on.
 */
#include "Cluster/DisplayClusterConnection.h"

#include "Cluster/DisplayClusterMessage.h"
#include "HAL/PlatformTime.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
	/** Milliseconds left until the deadline for poll(): -1 without one, 0 once it has passed. */
	int RemainingMs(double Deadline)
	{
		if (Deadline < 0.0)
		{
			return -1;
		}
		const double Left = Deadline - FPlatformTime::Seconds();
		// Rounded up: 0.4 ms left gives 1, where cutting off would give 0 and end the wait before
		// the deadline.
		return Left <= 0.0 ? 0 : int(std::ceil(Left * 1000.0));
	}

	/** Waits until the socket has the events or the deadline passes; a signal does not end the wait. */
	bool WaitFor(int Socket, short Events, double Deadline)
	{
		for (;;)
		{
			pollfd Poll = {Socket, Events, 0};
			// The time left is worked out anew in each round, so repeated signals do not lengthen
			// the wait. A socket error or hang-up also gives a positive result, and the recv() or
			// accept4() that follows reports it.
			const int Result = ::poll(&Poll, 1, RemainingMs(Deadline));
			if (Result > 0)
			{
				return true;
			}
			if (Result == 0 || errno != EINTR)
			{
				return false;
			}
		}
	}

	// The port is stored in network byte order, hence ntohs(). A family other than the two gives
	// ':0'.
	FString AddressText(const sockaddr* Address)
	{
		char Text[INET6_ADDRSTRLEN] = {};
		uint16 Port = 0;
		if (Address->sa_family == AF_INET)
		{
			const sockaddr_in* V4 = reinterpret_cast<const sockaddr_in*>(Address);
			::inet_ntop(AF_INET, &V4->sin_addr, Text, sizeof(Text));
			Port = ntohs(V4->sin_port);
		}
		else if (Address->sa_family == AF_INET6)
		{
			const sockaddr_in6* V6 = reinterpret_cast<const sockaddr_in6*>(Address);
			::inet_ntop(AF_INET6, &V6->sin6_addr, Text, sizeof(Text));
			Port = ntohs(V6->sin6_port);
		}
		return FString::Printf(TEXT("%s:%u"), UTF8_TO_TCHAR(Text), uint32(Port));
	}

	/** The addresses of Host:Port for TCP; null with the reason in OutError. */
	addrinfo* Resolve(const FString& Host, uint16 Port, bool bPassive, FString& OutError)
	{
		addrinfo Hints = {};
		// Allows IPv4 and IPv6, so the list may hold several addresses for one name. The caller
		// owns it and has to release it with freeaddrinfo().
		Hints.ai_family = AF_UNSPEC;
		Hints.ai_socktype = SOCK_STREAM;
		Hints.ai_flags = bPassive ? AI_PASSIVE : 0;
		addrinfo* Found = nullptr;
		const int Result = ::getaddrinfo(TCHAR_TO_UTF8(*Host),
		                                 TCHAR_TO_UTF8(*FString::Printf(TEXT("%u"), uint32(Port))), &Hints, &Found);
		if (Result != 0)
		{
			OutError = FString::Printf(TEXT("cannot resolve '%s': %s"), *Host, UTF8_TO_TCHAR(::gai_strerror(Result)));
			return nullptr;
		}
		return Found;
	}

	FString ErrnoText()
	{
		return UTF8_TO_TCHAR(std::strerror(errno));
	}

	/** Frames are small and sent once each: no waiting to fill a segment. */
	void SetNoDelay(int Socket)
	{
		const int On = 1;
		::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &On, sizeof(On));
	}
} // namespace

FDisplayClusterConnection::FDisplayClusterConnection(int InSocket, FString InPeer)
    : Socket(InSocket), Peer(MoveTemp(InPeer))
{
	SetNoDelay(Socket);
}

FDisplayClusterConnection::~FDisplayClusterConnection()
{
	if (Socket >= 0)
	{
		::close(Socket);
	}
}

bool FDisplayClusterConnection::Send(const TArray<uint8>& Message)
{
	int32 Sent = 0;
	while (Sent < Message.Num())
	{
		// send() may take only part of the bytes: after 600 of 1000 the next round sends the other
		// 400 from offset 600.
		const ssize_t Result = ::send(Socket, Message.GetData() + Sent, size_t(Message.Num() - Sent), MSG_NOSIGNAL);
		if (Result < 0 && errno == EINTR)
		{
			continue;
		}
		if (Result <= 0)
		{
			return false;
		}
		Sent += int32(Result);
	}
	return true;
}

FDisplayClusterConnection::EReceive FDisplayClusterConnection::ReadExactly(uint8* Out, int32 Count, double Deadline)
{
	int32 Read = 0;
	while (Read < Count)
	{
		// One deadline covers all Count bytes, however many pieces they arrive in.
		if (!WaitFor(Socket, POLLIN, Deadline))
		{
			return EReceive::TimedOut;
		}
		const ssize_t Result = ::recv(Socket, Out + Read, size_t(Count - Read), 0);
		if (Result < 0 && errno == EINTR)
		{
			continue;
		}
		// A result of 0 means the peer closed its end; bytes already read for this message are
		// given up.
		if (Result <= 0)
		{
			return EReceive::Closed;
		}
		Read += int32(Result);
	}
	return EReceive::Message;
}

FDisplayClusterConnection::EReceive FDisplayClusterConnection::Receive(double Deadline, TArray<uint8>& OutBody)
{
	uint8 Prefix[4] = {};
	// A receive that times out or is malformed may stop inside a message, and the next read would
	// take body bytes for a prefix, so callers have to give up the connection then.
	const EReceive PrefixResult = ReadExactly(Prefix, 4, Deadline);
	if (PrefixResult != EReceive::Message)
	{
		return PrefixResult;
	}
	const uint32 Length =
	    uint32(Prefix[0]) | uint32(Prefix[1]) << 8 | uint32(Prefix[2]) << 16 | uint32(Prefix[3]) << 24;
	// Tested before the buffer is sized, so a broken prefix cannot ask for more than
	// MaxMessageSize, and the casts to int32 below stay in range.
	if (Length == 0 || Length > DisplayClusterMessage::MaxMessageSize)
	{
		return EReceive::Malformed;
	}
	OutBody.SetNumUninitialized(int32(Length));
	return ReadExactly(OutBody.GetData(), int32(Length), Deadline);
}

TUniquePtr<FDisplayClusterConnection> FDisplayClusterConnection::Connect(const FString& Host, uint16 Port,
                                                                         FString& OutError)
{
	addrinfo* Found = Resolve(Host, Port, false, OutError);
	if (!Found)
	{
		return nullptr;
	}
	TUniquePtr<FDisplayClusterConnection> Connection;
	// Tries the addresses in turn until one connects. OutError keeps the last failure even when a
	// later address succeeds, so it has a meaning only with a null result.
	for (addrinfo* Address = Found; Address && !Connection; Address = Address->ai_next)
	{
		const int Socket = ::socket(Address->ai_family, Address->ai_socktype | SOCK_CLOEXEC, Address->ai_protocol);
		if (Socket < 0)
		{
			OutError = ErrnoText();
			continue;
		}
		int Result = 0;
		do
		{
			Result = ::connect(Socket, Address->ai_addr, Address->ai_addrlen);
		} while (Result < 0 && errno == EINTR);
		if (Result < 0)
		{
			// Taken before close(), which may overwrite errno.
			OutError = ErrnoText();
			::close(Socket);
			continue;
		}
		Connection = MakeUnique<FDisplayClusterConnection>(Socket, AddressText(Address->ai_addr));
	}
	::freeaddrinfo(Found);
	return Connection;
}

FDisplayClusterListener::~FDisplayClusterListener()
{
	if (Socket >= 0)
	{
		::close(Socket);
	}
}

bool FDisplayClusterListener::Listen(const FString& Host, uint16 Port, FString& OutError)
{
	addrinfo* Found = Resolve(Host, Port, true, OutError);
	if (!Found)
	{
		return false;
	}
	for (addrinfo* Address = Found; Address && Socket < 0; Address = Address->ai_next)
	{
		const int Candidate = ::socket(Address->ai_family, Address->ai_socktype | SOCK_CLOEXEC, Address->ai_protocol);
		if (Candidate < 0)
		{
			OutError = ErrnoText();
			continue;
		}
		// A run right after another on the same port must not wait for the old connections to time out.
		const int On = 1;
		::setsockopt(Candidate, SOL_SOCKET, SO_REUSEADDR, &On, sizeof(On));
		if (::bind(Candidate, Address->ai_addr, Address->ai_addrlen) < 0 || ::listen(Candidate, 64) < 0)
		{
			OutError = ErrnoText();
			::close(Candidate);
			continue;
		}
		// Stored only once bind() and listen() have both worked, which also ends the loop.
		Socket = Candidate;
	}
	::freeaddrinfo(Found);
	return Socket >= 0;
}

TUniquePtr<FDisplayClusterConnection> FDisplayClusterListener::Accept(double Deadline)
{
	while (WaitFor(Socket, POLLIN, Deadline))
	{
		sockaddr_storage Address = {};
		socklen_t Length = sizeof(Address);
		const int Connection = ::accept4(Socket, reinterpret_cast<sockaddr*>(&Address), &Length, SOCK_CLOEXEC);
		if (Connection >= 0)
		{
			return MakeUnique<FDisplayClusterConnection>(Connection,
			                                             AddressText(reinterpret_cast<sockaddr*>(&Address)));
		}
		// A signal, or a client that left between poll() and accept4(), only costs this round:
		// waiting goes on to the same deadline. Other errors return null, as a timeout does.
		if (errno != EINTR && errno != ECONNABORTED)
		{
			return nullptr;
		}
	}
	return nullptr;
}
