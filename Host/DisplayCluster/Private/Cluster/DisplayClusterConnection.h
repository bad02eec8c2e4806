// A TCP connection between two cluster nodes carrying length-prefixed messages (DisplayClusterMessage.h), with the
// listening and connecting that open one. Every wait takes a deadline on FPlatformTime::Seconds(); no call blocks past
// it. Sends never raise SIGPIPE: a peer that went away is a failed send.
#pragma once

#include "CoreMinimal.h"

/** One open connection; closed when the object goes. */
class FDisplayClusterConnection
{
public:
	/** What a receive found. */
	enum class EReceive : uint8
	{
		Message,
		/** The peer closed the connection or it broke. */
		Closed,
		TimedOut,
		/** A length beyond DisplayClusterMessage::MaxMessageSize, or an empty message. */
		Malformed
	};

	/** Takes ownership of an open socket; Peer is its address for log lines. */
	FDisplayClusterConnection(int InSocket, FString InPeer);
	~FDisplayClusterConnection();
	FDisplayClusterConnection(const FDisplayClusterConnection&) = delete;
	FDisplayClusterConnection& operator=(const FDisplayClusterConnection&) = delete;

	/** Sends a whole message (with its length prefix); false when the connection is gone. */
	bool Send(const TArray<uint8>& Message);
	/** Receives one message's body (kind and fields, without the length prefix). Deadline below 0: no limit. */
	EReceive Receive(double Deadline, TArray<uint8>& OutBody);

	const FString& GetPeer() const { return Peer; }

	/** A connection to Host:Port, or null when it cannot be made now (OutError says why). */
	static TUniquePtr<FDisplayClusterConnection> Connect(const FString& Host, uint16 Port, FString& OutError);

private:
	/** Reads exactly Count bytes before the deadline. */
	EReceive ReadExactly(uint8* Out, int32 Count, double Deadline);

	int Socket = -1;
	FString Peer;
};

/** A socket listening for cluster connections; closed when the object goes. */
class FDisplayClusterListener
{
public:
	~FDisplayClusterListener();

	/** Listens on Host:Port (the address may be a name); false with the reason in OutError. */
	bool Listen(const FString& Host, uint16 Port, FString& OutError);
	/** The next connection made before the deadline, or null at the deadline. */
	TUniquePtr<FDisplayClusterConnection> Accept(double Deadline);

private:
	int Socket = -1;
};
