// The frame marker every stream's image carries: the code of each frame, the colour levels the server serves for
// it through the level blueprint variable the show names, where a camera record puts the marker bar in a stream's
// image, and how the bar is read back from a received image and compared with the frame of its record.

#pragma once

#include <cstdint>
#include <string>

namespace VantrixServer
{
	struct FFrameImage;

	// Codes repeat every this many frames: 4 bits for each of red, green and blue.
	constexpr int32_t MarkerCodeCount = 4096;

	// The code of a frame: Frame mod 4096, never negative.
	int32_t MarkerCode(int64_t Frame);

	// The channel (0 red, 1 green, 2 blue, 3 alpha) a parameter key names as "<Parameter>_r", "_g", "_b" or "_a",
	// compared without regard to case; -1 for any other key.
	int32_t MarkerChannelOf(const std::string& Key, const std::string& Parameter);

	// The value served for one channel of a frame's marker colour: the 4-bit level L of the code as
	// (L * 17 + 0.5) / 255, which the engine turns back into the byte L * 17; alpha is 1.
	float MarkerChannelValue(int64_t Frame, int32_t Channel);

	// Where to look for the bar in one image: the show's elevation tangents, the lens and vertical shift of the
	// camera record the image was sent with, and the top and bottom of the stream's clipping rectangle.
	struct FMarkerView
	{
		double Bottom = 0.0;
		double Top = 0.0;
		double FocalLength = 0.0;
		double SensorHeight = 0.0;
		double ShiftY = 0.0;
		double ClipTop = 0.0;
		double ClipBottom = 1.0;
	};

	struct FMarkerReading
	{
		enum class EResult
		{
			NotVisible, // fewer than 3 rows of the inset band lie inside the image
			Unreadable, // a channel's median is farther than 6 from every level
			Decoded
		};

		EResult Result = EResult::NotVisible;
		int32_t Code = 0; // when Decoded
	};

	// The image row (from the top, fractional) at which a camera-space elevation tangent lands.
	double MarkerRow(const FMarkerView& View, double Tangent, uint32_t ImageHeight);

	// Samples the band between the rows of Top and Bottom, inset by 2 rows and 2 columns at each edge, and decodes
	// the median of each channel to the nearest level.
	FMarkerReading ReadMarker(const FFrameImage& Image, const FMarkerView& View);

	// (Code - Frame) mod 4096 taken in -2048 .. 2047: below 0 the image is older than its record, above 0 newer.
	int32_t MarkerOffset(int32_t Code, int64_t Frame);

	// Why a send counts as a pairing error.
	enum class EPairingCause
	{
		None,
		Record,           // the camera record is not one given for that stream and time, byte for byte
		MarkerUnreadable, // the image's marker is no code
		MarkerBehind,     // the image's marker is of an earlier frame than its record's
		MarkerAhead,      // the image's marker is of a later frame than its record's
		Count
	};

	// The cause's name in frames.jsonl and the summary; null for None.
	const char* PairingCauseName(EPairingCause Cause);

	// The cause a marker reading gives for the frame its record claims (None when it is not visible).
	EPairingCause MarkerCause(const FMarkerReading& Reading, int64_t Frame);
} // namespace VantrixServer
