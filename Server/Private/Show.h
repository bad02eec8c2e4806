// A show: the script the stand-in library plays for one cluster node. It gives the node's frames
// (rate, length, pacing, scene of each frame), the parameter values per scene and key, the streams
// with their camera tracks, and the faults to inject, and may carry the schema its project published. The file format
// is described in Server/README.md.

#pragma once

#include "SchemaStore.h"
#include "ServerJson.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VantrixServer
{
	// A value over show time (seconds since the first frame).
	struct FTrack
	{
		enum class EKind
		{
			Constant,
			Ramp,
			Keys,
			Sine
		};

		EKind Kind = EKind::Constant;
		double Value = 0.0;                                                 // Constant
		double From = 0.0, To = 0.0;                                        // Ramp values, held outside [Start, End]
		double Start = 0.0, End = 0.0;                                      // Ramp times
		std::vector<std::pair<double, double>> Keys;                        // Keys: (time, value), ascending times
		bool bStep = false;                                                 // Keys: hold each value until the next key
		double Offset = 0.0, Amplitude = 0.0, Frequency = 0.0, Phase = 0.0; // Sine, phase in turns

		static FTrack MakeConstant(double InValue);
		double Evaluate(double Time) const;
	};

	struct FCameraTracks
	{
		uint64_t CameraId = 1;
		FTrack X, Y, Z, Rx, Ry, Rz;
		FTrack FocalLength = FTrack::MakeConstant(35.0);
		FTrack SensorWidth = FTrack::MakeConstant(36.0);
		FTrack SensorHeight = FTrack::MakeConstant(20.25);
		FTrack Cx, Cy;
	};

	struct FStreamSpec
	{
		std::string Name;
		std::string Channel;
		uint64_t Handle = 0;
		uint32_t Width = 0;
		uint32_t Height = 0;
		int32_t Format = 1;
		float Clip[4] = {0.0f, 1.0f, 0.0f, 1.0f}; // left, right, top, bottom
		FCameraTracks Camera;
	};

	// The frame marker: a bar at camera-space forward distance Distance spanning the elevation tangents Bottom .. Top,
	// coloured with the frame code the server serves through the level blueprint colour variable Parameter.
	struct FMarkerSpec
	{
		std::string Parameter = "FrameMarker";
		double Distance = 0.0;
		double Bottom = 0.0;
		double Top = 0.0;
	};

	// Frames From (inclusive) to To (exclusive).
	struct FFrameSpan
	{
		int64_t From = 0;
		int64_t To = 0;
		bool Contains(int64_t Frame) const { return Frame >= From && Frame < To; }
	};

	// From frame From on, until the next change, the node's stream list holds the streams of these handles.
	struct FStreamList
	{
		int64_t From = 0;
		std::vector<uint64_t> Handles;
	};

	struct FSceneSpan
	{
		int64_t From = 0;
		uint32_t Scene = 0;
	};

	struct FShowNode
	{
		std::string Id;
		uint32_t RateNumerator = 30;
		uint32_t RateDenominator = 1;
		int64_t Length = 0;
		uint32_t ImageEvery = 10; // a PNG image of every frame whose number is a multiple of this; 0: none
		bool bRealTime = true;
		double Start = 0.0;
		double TimecodeStart = 0.0;
		std::vector<FSceneSpan> Scenes; // ascending From
		// Lower-case scene name -> lower-case parameter key -> track.
		std::map<std::string, std::map<std::string, FTrack>> Parameters;
		std::vector<FStreamSpec> Streams;     // every stream the node ever lists, in the order first listed
		std::vector<FStreamList> StreamLists; // ascending From, the first from frame 0; empty: no streams
		std::optional<FMarkerSpec> Marker;    // none: no marker is served or looked for

		int32_t InitialiseError = 0;              // non-zero: pv_initialise answers this code
		std::map<int64_t, int32_t> Timeouts;      // frame -> number of time-outs before it comes
		std::map<int64_t, int32_t> TimeoutWaitMs; // frame -> how long each of its time-outs waits; absent: the caller's
		uint32_t SlowReadMs = 0;                  // added before each Direct3D 12 read, once the fence is reached
		std::vector<FFrameSpan> NotRequested;
		std::vector<FFrameSpan> Refused;

		double FramePeriod() const { return double(RateDenominator) / double(RateNumerator); }
		double TrackedTime(int64_t Frame) const { return Start + double(Frame) * FramePeriod(); }
		// The frame whose tracked time is nearest to Time.
		int64_t FrameAt(double TrackedTimeSeconds) const;
		uint32_t SceneOf(int64_t Frame) const;
		bool IsNotRequested(int64_t Frame) const;
		bool IsRefused(int64_t Frame) const;
		const FStreamSpec* FindStream(uint64_t Handle) const;
		// The handles of the streams listed at Frame.
		const std::vector<uint64_t>& ListedAt(int64_t Frame) const;
		bool IsListed(uint64_t Handle, int64_t Frame) const;
		// Track of a scene's parameter key, compared without regard to case; null when the show has none.
		const FTrack* FindParameter(const std::string& Scene, const std::string& Key) const;
	};

	struct FShow
	{
		std::string Name;
		std::string Project; // normalised project file path, empty when the show names none
		// The schema the project published, stored for it at start when the store holds none.
		std::optional<FSchemaCopy> PublishedSchema;
		std::string PublishedSchemaFile;
		int32_t VersionMajor = 1;
		int32_t VersionMinor = 23;
		FShowNode Node; // the node this process plays
		std::vector<std::string> NodeIds;
	};

	enum class EShowLoad
	{
		Loaded,
		Invalid,
		UnknownNode
	};

	// Reads the show file and picks the node (the first one when NodeId is empty).
	EShowLoad LoadShow(const std::string& Path, const std::string& NodeId, FShow& OutShow, std::string& OutError);

	// The show played when none is configured: no frames, no streams.
	FShow MakeEmptyShow(const std::string& NodeId);
} // namespace VantrixServer
