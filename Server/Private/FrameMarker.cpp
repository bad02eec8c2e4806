/*
 * Turns a frame number into a 12-bit code shown as three colour levels, and reads that code back
 * from an image to tell how far it is from its record. MarkerChannelValue splits the code from
 * MarkerCode into levels; ReadMarker finds the bar's rows with MarkerRow, takes a median per
 * channel and joins the levels in the same bit order. MarkerCause then compares the reading with a
 * frame through MarkerOffset.
 */
#include "FrameMarker.h"

#include "FrameImage.h"
#include "ServerText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace VantrixServer
{
	namespace
	{
		constexpr int32_t LevelStep = 17;     // level L is the byte L * 17
		// Levels lie 17 apart, so a tolerance of 6 leaves gaps that fit no level: between 0 and
		// 17, the bytes 7 to 10 are refused.
		constexpr int32_t LevelTolerance = 6; // a byte farther than this from its level is not a level
		constexpr int64_t BandInset = 2;      // rows and columns left out at each edge of the band
		constexpr int64_t MinimumRows = 3;

		// Red holds the top four bits: code 419 (0x1A3) gives 1, 10 and 3. Channel must be 0 to 2,
		// since 3 would shift by a negative count.
		int32_t Level(int32_t Code, int32_t Channel)
		{
			return (Code >> (8 - 4 * Channel)) & 15;
		}

		// The lower median of the histogram of Count samples.
		int32_t Median(const std::array<uint64_t, 256>& Histogram, uint64_t Count)
		{
			const uint64_t Wanted = (Count + 1) / 2;
			uint64_t Seen = 0;
			for (int32_t Value = 0; Value < 256; ++Value)
			{
				Seen += Histogram[size_t(Value)];
				if (Seen >= Wanted)
				{
					return Value;
				}
			}
			return 255;
		}
	} // namespace

	int32_t MarkerCode(int64_t Frame)
	{
		const int64_t Code = Frame % MarkerCodeCount;
		return int32_t(Code < 0 ? Code + MarkerCodeCount : Code);
	}

	int32_t MarkerChannelOf(const std::string& Key, const std::string& Parameter)
	{
		if (Key.size() != Parameter.size() + 2 || Key[Parameter.size()] != '_' ||
		    ToLower(Key.substr(0, Parameter.size())) != ToLower(Parameter))
		{
			return -1;
		}
		static const char Suffixes[] = {'r', 'g', 'b', 'a'};
		const char Suffix = ToLower(Key.substr(Key.size() - 1))[0];
		const auto Found = std::find(std::begin(Suffixes), std::end(Suffixes), Suffix);
		return Found == std::end(Suffixes) ? -1 : int32_t(Found - std::begin(Suffixes));
	}

	float MarkerChannelValue(int64_t Frame, int32_t Channel)
	{
		if (Channel == 3)
		{
			return 1.0f;
		}
		// Level 10 gives 170.5 / 255; the half step keeps a small float error from turning the
		// byte into 169 where the product is truncated.
		return (float(Level(MarkerCode(Frame), Channel) * LevelStep) + 0.5f) / 255.0f;
	}

	double MarkerRow(const FMarkerView& View, double Tangent, uint32_t ImageHeight)
	{
		// With equal focal length and sensor height, no shift and a clip range of 0 to 1, tangent
		// 0.25 gives 0.5 here, then fraction 0.25 and row 270 of 1080.
		const double DeviceY = Tangent * 2.0 * View.FocalLength / View.SensorHeight + View.ShiftY;
		const double Fraction = (1.0 - DeviceY) / 2.0;
		return (Fraction - View.ClipTop) / (View.ClipBottom - View.ClipTop) * double(ImageHeight);
	}

	FMarkerReading ReadMarker(const FFrameImage& Image, const FMarkerView& View)
	{
		FMarkerReading Reading;
		const double RowA = MarkerRow(View, View.Top, Image.Height);
		const double RowB = MarkerRow(View, View.Bottom, Image.Height);
		if (!std::isfinite(RowA) || !std::isfinite(RowB))
		{
			return Reading; // a record without a usable lens or a clipping rectangle without height
		}
		// The bar covers the rows whose centres lie between its two edges; clamping before the conversion keeps
		// rows of a bar far outside the image representable.
		const double Limit = double(Image.Height) + 2.0 * BandInset;
		const double Upper = std::clamp(std::min(RowA, RowB), -Limit, Limit);
		const double Lower = std::clamp(std::max(RowA, RowB), -Limit, Limit);
		// A row's centre is its index plus 0.5. Edges at 100.3 and 120.6 cover rows 100 to 120,
		// and the inset leaves 102 to 118.
		const int64_t FirstRow = std::max<int64_t>(int64_t(std::ceil(Upper - 0.5)) + BandInset, 0);
		const int64_t LastRow =
		    std::min<int64_t>(int64_t(std::ceil(Lower - 0.5)) - 1 - BandInset, int64_t(Image.Height) - 1);
		const int64_t FirstColumn = BandInset;
		const int64_t LastColumn = int64_t(Image.Width) - 1 - BandInset;
		// The signed types let a bar outside the image, or a width below 5, arrive here as an
		// empty range.
		if (LastRow - FirstRow + 1 < MinimumRows || LastColumn < FirstColumn)
		{
			return Reading;
		}

		std::array<std::array<uint64_t, 256>, 3> Histograms{};
		for (int64_t Y = FirstRow; Y <= LastRow; ++Y)
		{
			for (int64_t X = FirstColumn; X <= LastColumn; ++X)
			{
				const uint8_t* Pixel = Image.At(uint32_t(X), uint32_t(Y));
				for (size_t Channel = 0; Channel < 3; ++Channel)
				{
					++Histograms[Channel][Pixel[Channel]];
				}
			}
		}
		const uint64_t Count = uint64_t(LastRow - FirstRow + 1) * uint64_t(LastColumn - FirstColumn + 1);
		int32_t Code = 0;
		for (size_t Channel = 0; Channel < 3; ++Channel)
		{
			const int32_t Value = Median(Histograms[Channel], Count);
			// A median of 175 goes to level 10 (170) and passes at distance 5; 178 also goes to 10
			// but is refused at 8. Byte 255 gives 15, so a level fits four bits.
			const int32_t Nearest = (Value + LevelStep / 2) / LevelStep;
			if (std::abs(Value - Nearest * LevelStep) > LevelTolerance)
			{
				Reading.Result = FMarkerReading::EResult::Unreadable;
				return Reading;
			}
			Code = (Code << 4) | Nearest;
		}
		Reading.Result = FMarkerReading::EResult::Decoded;
		Reading.Code = Code;
		return Reading;
	}

	int32_t MarkerOffset(int32_t Code, int64_t Frame)
	{
		// Code 2 against frame 4095 gives 3, and code 4090 against frame 4096 gives 4090, which
		// becomes -6. Images off by a multiple of 4096 frames give 0.
		const int32_t Difference = MarkerCode(int64_t(Code) - MarkerCode(Frame));
		return Difference >= MarkerCodeCount / 2 ? Difference - MarkerCodeCount : Difference;
	}

	const char* PairingCauseName(EPairingCause Cause)
	{
		switch (Cause)
		{
		case EPairingCause::Record:
			return "record";
		case EPairingCause::MarkerUnreadable:
			return "markerUnreadable";
		case EPairingCause::MarkerBehind:
			return "markerBehind";
		case EPairingCause::MarkerAhead:
			return "markerAhead";
		case EPairingCause::None:
		case EPairingCause::Count:
			break;
		}
		return nullptr;
	}

	EPairingCause MarkerCause(const FMarkerReading& Reading, int64_t Frame)
	{
		switch (Reading.Result)
		{
		case FMarkerReading::EResult::NotVisible:
			return EPairingCause::None;
		case FMarkerReading::EResult::Unreadable:
			return EPairingCause::MarkerUnreadable;
		case FMarkerReading::EResult::Decoded:
			break;
		}
		const int32_t Offset = MarkerOffset(Reading.Code, Frame);
		return Offset < 0 ? EPairingCause::MarkerBehind : Offset > 0 ? EPairingCause::MarkerAhead : EPairingCause::None;
	}
} // namespace VantrixServer
