// The frame marker: the colour the library serves for each frame through the show's level blueprint variable, and
// the bar it reads back from every image where the image's own camera record puts it, telling the pairing error's
// cause.

#include "Direct3D.h"
#include "DynamicRHI.h"
#include "RHITestSupport.h"
#include "ServerFixture.h"
#include "ServerTextures.h"

#include <cmath>
#include <sstream>

using namespace ServerTextures;

namespace
{
	constexpr double Rate = 30.0;
	// Both tangents repeat the "bottom" and "top" literals in MarkerShow. BarRows draws from these
	// constants while the library reads from the JSON, so change them together or the bar is drawn
	// where nobody looks.
	constexpr double MarkerBottom = 0.12;
	constexpr double MarkerTop = 0.16;
	// Bar levels are multiples of 17, and 128 lies between 119 (7 * 17) and 136 (8 * 17), about as
	// far from one as from the other.
	const uint8 Grey[3] = {128, 128, 128}; // between two levels: no code

	// A fast node of 5000 frames with the marker, the given streams and any other members.
	std::string MarkerShow(const std::string& Streams, const std::string& OtherMembers = "")
	{
		// OtherMembers is pasted straight before "streams", so a caller that passes any must end
		// the text with a comma.
		return R"({"name": "Marker", "nodes": [{"id": "n", "pacing": "fast", "length": 5000, "imageEvery": 0,
		           "marker": {"distance": 20, "bottom": 0.12, "top": 0.16}, )" +
		       OtherMembers + R"("streams": )" + Streams + "}]}";
	}

	// The defaults have to equal what the library assumes for a stream without a "camera" member:
	// EachCauseComesFromTheImageThatShowsIt draws for such a stream with a plain FLens{}.
	struct FLens
	{
		double FocalLength = 35.0;
		double SensorHeight = 20.25;
		double ShiftY = 0.0;
	};

	// The rows from the top of a Height-row image, clipped vertically to ClipTop .. ClipBottom, between which the
	// bar spanning the elevation tangents Bottom .. Top lies.
	std::pair<uint32, uint32> BarRows(const FLens& Lens, double ClipTop, double ClipBottom, uint32 Height)
	{
		auto Row = [&](double Tangent)
		{
			// Y is the height in the unclipped image, from -1 at its bottom edge to 1 at its top,
			// so ShiftY counts in half image heights. With the default lens, tangent 0.16 gives
			// 0.16 * 70 / 20.25 = 0.553.
			const double Y = Tangent * 2.0 * Lens.FocalLength / Lens.SensorHeight + Lens.ShiftY;
			// Turns Y into a fraction from the top, then into a fraction of the clipped part. With
			// sensor height 24, tangent 0.16 gives Y = 0.467 and fraction 0.267; a clip of 0.2 ..
			// 0.5 over 180 rows makes that (0.267 - 0.2) / 0.3 * 180 = row 40.
			return std::lround(((1.0 - Y) / 2.0 - ClipTop) / (ClipBottom - ClipTop) * Height);
		};
		// Rows count downwards, so the upper tangent gives the first row and the lower one the end
		// row. The bar must lie inside the image: a negative row would become a huge number in the
		// cast to uint32.
		return {uint32(Row(MarkerTop)), uint32(Row(MarkerBottom))};
	}

	// Splits the low 12 bits of Code into three 4-bit levels, the highest in red, and spreads each
	// from 0 .. 15 to 0 .. 255. Code 0x5A3 has levels 5, 10 and 3 and becomes 85, 170, 51. Higher
	// bits are masked off, so 4096 gives the same colour as 0.
	void CodeColour(int32 Code, uint8 OutRgb[3])
	{
		for (int32 Channel = 0; Channel < 3; ++Channel)
		{
			OutRgb[Channel] = uint8(((Code >> (8 - 4 * Channel)) & 15) * 17);
		}
	}

	// A grey image with the bar of Code (or of no code when Code is negative) at Rows.
	void DrawMarker(FRHITexture2D* Target, std::pair<uint32, uint32> Rows, int32 Code)
	{
		// Wipes the bar of an earlier call, since a test may draw several frames into one target.
		Clear(Target);
		uint8 Rgb[3];
		CodeColour(Code, Rgb);
		DrawRows(Target, Rows.first, Rows.second, Code < 0 ? Grey : Rgb);
		// The drawing must be submitted before the caller hands the texture to the library, or the
		// library could read the image without its bar.
		FRHICommandListExecutor::GetImmediateCommandList().SubmitCommandsAndFlushGPU();
	}

	// A grey image with rows of pseudo-random colours (a fixed sequence) at Rows.
	void DrawNoise(FRHITexture2D* Target, std::pair<uint32, uint32> Rows)
	{
		Clear(Target);
		uint32 State = 12345;
		for (uint32 Row = Rows.first; Row < Rows.second; ++Row)
		{
			uint8 Rgb[3];
			for (uint8& Value : Rgb)
			{
				// A linear congruential step; the product wraps modulo 2^32 by unsigned
				// arithmetic. The fixed start value makes every run draw the same rows.
				State = State * 1664525u + 1013904223u;
				// Takes the top byte because the low bits of such a generator repeat after short
				// periods.
				Value = uint8(State >> 24);
			}
			DrawRows(Target, Row, Row + 1, Rgb);
		}
		FRHICommandListExecutor::GetImmediateCommandList().SubmitCommandsAndFlushGPU();
	}

	// Adds the two halves of a marker test: pairing a follower frame with its camera record, and
	// reading back what the library wrote about each image sent.
	class ServerMarkerTest : public ServerTest
	{
	protected:
		// Begins frame Frame as a follower and answers the response pairing it with the camera of Handle.
		PvCameraResponse FollowerFrame(int64_t Frame, uint64_t Handle)
		{
			// The frame has to be begun before its camera is asked for, because GetFrameCamera
			// takes no time and answers for the current frame. Frame 105, for instance, begins at
			// 105 / 30 = 3.5 seconds, and the response carries that same time.
			Lib.BeginFollowerFrame(double(Frame) / Rate);
			PvCameraResponse Response{double(Frame) / Rate, {}};
			EXPECT_EQ(Lib.GetFrameCamera(Handle, &Response.camera), PvError::Success);
			return Response;
		}

		// The frames.jsonl lines, in order.
		std::vector<VantrixServer::FJson> FrameLines() const
		{
			std::vector<VantrixServer::FJson> Lines;
			std::istringstream Text(ReadOutput("frames.jsonl"));
			std::string Line;
			while (std::getline(Text, Line))
			{
				VantrixServer::FJson Value;
				std::string Error;
				// An ASSERT_ macro needs a function returning void, so a bad line is reported with
				// EXPECT_TRUE and still appended. That keeps the index of a line equal to the
				// index of the frame record.
				EXPECT_TRUE(VantrixServer::ParseJson(Line, Value, Error)) << Error;
				Lines.push_back(std::move(Value));
			}
			return Lines;
		}
	};

	// The line's decoded marker, -1 for null.
	double MarkerOf(const VantrixServer::FJson& Line)
	{
		// A missing member gives -1 just like null. The codes run from 0 to 4095, so -1 cannot be
		// mistaken for one.
		const VantrixServer::FJson* Marker = Line.Find("marker");
		return Marker && Marker->IsNumber() ? Marker->AsNumber() : -1.0;
	}

	// The line's cause, "" for null.
	std::string CauseOf(const VantrixServer::FJson& Line)
	{
		const VantrixServer::FJson* Cause = Line.Find("cause");
		return Cause && Cause->IsString() ? Cause->AsString() : std::string();
	}
} // namespace

TEST_F(ServerMarkerTest, ServesTheFrameCodeForEveryCaseOfTheKeysInEveryScene)
{
	// The show plays its own 0.25 on FrameMarker_r, yet the checks below expect the marker's level
	// there: the marker wins over a track of the same name, while "Other" keeps its track.
	UseShow(
	    WriteShow("marker.json", MarkerShow("[]", R"("parameters": {"Main": {"FrameMarker_r": 0.25, "Other": 0.5}},)")),
	    "n");
	Start();
	// The names differ in case on purpose, and the scene Forest has the blue channel alone. The
	// order of the parameters here is the order of the floats that GetFrameParameters fills in.
	// FrameMarker_x has a default of 0.75 to show that a similar name is left untouched.
	FSchemaBuilder Schema({}, {{"Main",
	                            {{"FrameMarker_R", 0.0f, {}},
	                             {"framemarker_g", 0.0f, {}},
	                             {"FRAMEMARKER_B", 0.0f, {}},
	                             {"FrameMarker_a", 0.0f, {}},
	                             {"FrameMarker_x", 0.75f, {}},
	                             {"Other", 0.0f, {}}}},
	                           {"Forest", {{"FrameMarker_b", 0.0f, {}}}}});
	// These keys are how the GetFrameParameters calls below name the two scenes.
	Schema.SceneRecords[0].key = 1;
	Schema.SceneRecords[1].key = 2;
	ASSERT_EQ(Lib.SetSchema(Schema.Get()), PvError::Success);

	// The controller serves frame 2 (levels 0, 0, 2); a follower at a time a little off frame 0x5A3 serves that
	// frame (levels 5, 10, 3).
	PvFrameInfo Frame{};
	// Frames count from 0, so the third wait leaves frame 2 current.
	for (int n = 0; n < 3; ++n)
	{
		ASSERT_EQ(Lib.AwaitFrameData(100, &Frame), PvError::Success);
	}
	const struct
	{
		double FollowerTime; // negative: the controller's frame
		uint8 Levels[3];
	} Cases[] = {{-1.0, {0, 0, 2}}, {(0x5A3 + 0.3) / Rate, {5, 10, 3}}};
	// The controller's case must come first: BeginFollowerFrame replaces the current frame that
	// the three waits left behind. The follower's time is 1443.3 / 30 = 48.11 seconds, which has
	// to be taken as frame 1443, or 0x5A3.
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.FollowerTime);
		if (Case.FollowerTime >= 0.0)
		{
			Lib.BeginFollowerFrame(Case.FollowerTime);
		}
		float Main[6] = {};
		ASSERT_EQ(Lib.GetFrameParameters(1, Main, sizeof(Main)), PvError::Success);
		for (int Channel = 0; Channel < 3; ++Channel)
		{
			// The half step guards against float rounding when the engine truncates. Level 10 is
			// served as 170.5 / 255, which truncates back to 170; a plain 170 / 255 could land
			// just under 170 and turn into 169.
			EXPECT_FLOAT_EQ(Main[Channel], (Case.Levels[Channel] * 17 + 0.5f) / 255.0f) << "channel " << Channel;
			EXPECT_EQ(int32(Main[Channel] * 255.0f), Case.Levels[Channel] * 17) << "as the engine truncates it";
		}
		EXPECT_EQ(Main[3], 1.0f);
		EXPECT_EQ(Main[4], 0.75f) << "not a channel of the marker";
		EXPECT_EQ(Main[5], 0.5f) << "other tracks still play";
		float Forest = 0.0f;
		ASSERT_EQ(Lib.GetFrameParameters(2, &Forest, sizeof(Forest)), PvError::Success);
		EXPECT_FLOAT_EQ(Forest, Main[2]);
	}
	Lib.Shutdown();
}

// Each case draws the bar at the rows BarRows works out from the lens and clip, while the library
// works out its own rows from the camera record. The code is decoded only if both agree, so the
// cases vary one of format, lens, sensor or clip against the plain full image, some of them
// several at once.
TEST_F(ServerMarkerTest, DecodesTheBarWhereEachRecordPutsItInAllThreeFormats)
{
	PivoraTest::FScopedRHI RHI(TEXT("-d3d12"));
	struct FCase
	{
		const char* Name;
		EPixelFormat Format; // PF_Unknown: a shared B8G8R8X8 resource
		uint32 Width, Height;
		// Left, right, top and bottom as fractions of the full image. The bar's rows depend on the
		// last two alone.
		double Clip[4];
		FLens Lens;
	};
	const FCase Cases[] = {
	    {"full image", PF_B8G8R8A8_UNORM, 64, 180, {0, 1, 0, 1}, {}},
	    {"left half, short lens shifted up", PF_A32B32G32R32F, 32, 270, {0, 0.5, 0, 1}, {20.0, 20.25, 0.1}},
	    {"right half, long lens shifted down", PF_Unknown, 32, 120, {0.5, 1, 0, 1}, {50.0, 20.25, -0.2}},
	    {"top part, other sensor", PF_B8G8R8A8_UNORM, 64, 180, {0, 1, 0.2, 0.5}, {35.0, 24.0, 0.0}},
	};
	// The streams are written in the order of Cases, which lets i + 1 serve as the handle of case
	// i below. The opening bracket makes the length 1, so a comma is put before every stream but
	// the first.
	std::string Streams = "[";
	for (const FCase& Case : Cases)
	{
		std::ostringstream Stream;
		Stream << (Streams.size() > 1 ? ", " : "") << R"({"name": ")" << Case.Name << R"(", "width": )" << Case.Width
		       << R"(, "height": )" << Case.Height << R"(, "clip": [)" << Case.Clip[0] << ", " << Case.Clip[1] << ", "
		       << Case.Clip[2] << ", " << Case.Clip[3] << R"(], "camera": {"focalLength": )" << Case.Lens.FocalLength
		       << R"(, "sensorHeight": )" << Case.Lens.SensorHeight << R"(, "cy": )" << Case.Lens.ShiftY << "}}";
		Streams += Stream.str();
	}
	UseShow(WriteShow("marker.json", MarkerShow(Streams + "]")), "n");
	Start();
	Lib.SetFollower(1);

	ID3D12Device* Device = static_cast<ID3D12Device*>(GDynamicRHI->RHIGetNativeDevice());
	TRefCountPtr<ID3D12Fence> Fence;
	ASSERT_EQ(Device->CreateFence(0, D3D12_FENCE_FLAG_SHARED, IID_PPV_ARGS(Fence.GetInitReference())), S_OK);
	const int64_t Frame = 0x5A3; // levels 5, 10, 3
	uint32_t FenceValue = 0;
	for (size_t i = 0; i < std::size(Cases); ++i)
	{
		const FCase& Case = Cases[i];
		SCOPED_TRACE(Case.Name);
		TRefCountPtr<ID3D12Resource> Shared;
		FTexture2DRHIRef Target;
		if (Case.Format == PF_Unknown)
		{
			const D3D12_HEAP_PROPERTIES Heap{D3D12_HEAP_TYPE_DEFAULT, D3D12_CPU_PAGE_PROPERTY_UNKNOWN,
			                                 D3D12_MEMORY_POOL_UNKNOWN, 1, 1};
			const D3D12_RESOURCE_DESC Desc{D3D12_RESOURCE_DIMENSION_TEXTURE2D,
			                               0,
			                               Case.Width,
			                               Case.Height,
			                               1,
			                               1,
			                               DXGI_FORMAT_B8G8R8X8_UNORM,
			                               {1, 0},
			                               D3D12_TEXTURE_LAYOUT_UNKNOWN,
			                               D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET |
			                                   D3D12_RESOURCE_FLAG_ALLOW_SIMULTANEOUS_ACCESS};
			D3D12_CLEAR_VALUE ClearValue{};
			ClearValue.Format = Desc.Format;
			std::fill(std::begin(ClearValue.Color), std::end(ClearValue.Color), 0.5f);
			ASSERT_EQ(Device->CreateCommittedResource(&Heap, D3D12_HEAP_FLAG_SHARED, &Desc,
			                                          D3D12_RESOURCE_STATE_RENDER_TARGET, &ClearValue,
			                                          IID_PPV_ARGS(Shared.GetInitReference())),
			          S_OK);
			// The RHI wrapper is typed B8G8R8A8 around a B8G8R8X8 resource: the test draws through
			// the one format and the library is handed the other.
			Target = GDynamicRHI->RHICreateTexture2DFromResource(
			    PF_B8G8R8A8_UNORM, TexCreate_RenderTargetable | TexCreate_Shared,
			    FClearValueBinding(FLinearColor(0.5f, 0.5f, 0.5f, 1.0f)), Shared);
		}
		else
		{
			Target = MakeClearedTarget(Case.Width, Case.Height, Case.Format, FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
		}
		ASSERT_TRUE(Target.IsValid());
		DrawMarker(Target, BarRows(Case.Lens, Case.Clip[2], Case.Clip[3], Case.Height), int32(Frame));

		const PvCameraResponse Response = FollowerFrame(Frame, i + 1);
		// Each send takes two fence values: an even one that says the image is drawn and the odd
		// one after it that the library signals when it has read it. The four cases use 2/3, 4/5,
		// 6/7 and 8/9.
		FenceValue += 2;
		// Signalled from the CPU, which is enough because DrawMarker has already submitted and
		// flushed the drawing.
		ASSERT_EQ(Fence->Signal(FenceValue), S_OK);
		const PvFrameTexture Texture{Target->GetNativeResource(), Fence.GetReference(), FenceValue};
		ASSERT_EQ(Lib.SendFrame(i + 1, int32_t(PvFrameType::D3D12), &Texture, &Response), PvError::Success);
		// The next case's draw may reuse nothing of this one before the library has read it.
		ASSERT_EQ(Fence->SetEventOnCompletion(FenceValue + 1, nullptr), S_OK);
	}
	Lib.Shutdown();

	const std::vector<VantrixServer::FJson> Lines = FrameLines();
	// One line per image in the order sent is what lets Lines[i] be compared with Cases[i].
	ASSERT_EQ(Lines.size(), std::size(Cases));
	const VantrixServer::FJson Summary = ReadSummary();
	for (size_t i = 0; i < std::size(Cases); ++i)
	{
		SCOPED_TRACE(Cases[i].Name);
		EXPECT_EQ(Lines[i].Find("stream")->AsString(), Cases[i].Name);
		EXPECT_EQ(MarkerOf(Lines[i]), double(Frame));
		EXPECT_EQ(CauseOf(Lines[i]), "");
		const std::string Prefix = std::string("streams.") + Cases[i].Name + ".";
		EXPECT_EQ(SummaryNumber(Summary, Prefix + "markersChecked"), 1);
		EXPECT_EQ(SummaryNumber(Summary, Prefix + "pairingErrors"), 0);
	}
}

TEST_F(ServerMarkerTest, EachCauseComesFromTheImageThatShowsIt)
{
	PivoraTest::FScopedRHI RHI(TEXT("-d3d11"));
	// "high" is shifted so far up that its band lies above the image.
	UseShow(WriteShow("marker.json", MarkerShow(R"([{"name": "s", "width": 64, "height": 180},
	                                 {"name": "high", "width": 64, "height": 180, "camera": {"cy": 1.5}}])")),
	        "n");
	Lib.RegisterErrorLogging(&CaptureError);
	Start();
	Lib.SetFollower(1);
	// With the default lens this is rows 40 up to, but not including, 53.
	const std::pair<uint32, uint32> Rows = BarRows(FLens{}, 0.0, 1.0, 180);
	const struct
	{
		const char* Name;
		int64_t Frame;
		int32 Drawn; // the code of the bar drawn; -1: noise
		bool bWrongRecord;
		double Marker; // -1: null
		const char* Cause;
	} Cases[] = {
	    {"its own frame", 100, 100, false, 100, ""},
	    {"one behind, across the wrap", 4096, 4095, false, 4095, "markerBehind"},
	    {"one ahead", 102, 103, false, 103, "markerAhead"},
	    {"noise", 103, -1, false, -1, "markerUnreadable"},
	    {"wrong record", 104, 104, true, 104, "record"},
	};
	FTexture2DRHIRef Target = MakeClearedTarget(64, 180, PF_B8G8R8A8_UNORM, FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
	// Direct3D 11 frames carry no fence. The pixels are read during SendFrame, so the same target
	// can be redrawn for the next case.
	const PvFrameTexture Texture{Target->GetNativeResource(), nullptr, 0};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		if (Case.Drawn < 0)
		{
			DrawNoise(Target, Rows);
		}
		else
		{
			DrawMarker(Target, Rows, Case.Drawn);
		}
		PvCameraResponse Response = FollowerFrame(Case.Frame, 1);
		// Alters the record after the library served it. The bar still shows the right code, so
		// the mismatch has to be put down to the record and not to the image.
		Response.camera.x += Case.bWrongRecord ? 1.0f : 0.0f;
		ASSERT_EQ(Lib.SendFrame(1, int32_t(PvFrameType::D3D11), &Texture, &Response), PvError::Success);
	}
	// The target still holds the bar of code 104, but this stream must not look for it: even the
	// lower edge of its band is at Y = 0.415 + 1.5 = 1.915, beyond the top edge at 1.
	const PvCameraResponse High = FollowerFrame(105, 2);
	ASSERT_EQ(Lib.SendFrame(2, int32_t(PvFrameType::D3D11), &Texture, &High), PvError::Success);
	Lib.Shutdown();

	const std::vector<VantrixServer::FJson> Lines = FrameLines();
	ASSERT_EQ(Lines.size(), std::size(Cases) + 1);
	for (size_t i = 0; i < std::size(Cases); ++i)
	{
		SCOPED_TRACE(Cases[i].Name);
		EXPECT_EQ(MarkerOf(Lines[i]), Cases[i].Marker);
		EXPECT_EQ(CauseOf(Lines[i]), Cases[i].Cause);
	}
	EXPECT_EQ(MarkerOf(Lines.back()), -1) << "not visible";
	EXPECT_EQ(CauseOf(Lines.back()), "") << "not visible is no error";
	EXPECT_TRUE(FCapturedLog::Contains(GCapturedLog.Error, "the image sent for frame 4096 carries the marker of "
	                                                       "code 4095, -1 frames off"));

	const VantrixServer::FJson Summary = ReadSummary();
	// Four of the five images of "s" are wrong, one for each cause. All five count as checked, the
	// unreadable one and the one with the wrong record included; the image of "high" counts as not
	// visible instead.
	const struct
	{
		const char* Field;
		double Expected;
	} Counts[] = {{"s.pairingErrors", 4},
	              {"s.pairingErrorsByCause.record", 1},
	              {"s.pairingErrorsByCause.markerUnreadable", 1},
	              {"s.pairingErrorsByCause.markerBehind", 1},
	              {"s.pairingErrorsByCause.markerAhead", 1},
	              {"s.markersChecked", 5},
	              {"s.markersNotVisible", 0},
	              {"high.pairingErrors", 0},
	              {"high.pairingErrorsByCause.markerAhead", 0},
	              {"high.markersChecked", 0},
	              {"high.markersNotVisible", 1}};
	for (const auto& Count : Counts)
	{
		EXPECT_EQ(SummaryNumber(Summary, std::string("streams.") + Count.Field), Count.Expected) << Count.Field;
	}
	EXPECT_EQ(SummaryNumber(Summary, "pairingErrors"), 4);
}
