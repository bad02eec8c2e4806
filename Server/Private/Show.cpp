/*
 * Loads a show description from JSON and answers questions about it frame by frame. LoadShow
 * parses the text, picks one node, lays its members over the show's defaults and passes the result
 * to FShowReader, which fills an FShowNode. The reader does not stop at a bad field: it records
 * the first fault, carries on with a substitute value, and LoadShow rejects the show at the end.
 * The queries on FTrack and FShowNode therefore rely on what the reader has checked, above all on
 * non-empty key lists and ascending start frames.
 */
#include "Show.h"

#include "ServerText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

namespace VantrixServer
{
	// Relies on a new FTrack being of kind Constant, as FShowReader::Track also does for
	// "constant".
	FTrack FTrack::MakeConstant(double InValue)
	{
		FTrack Track;
		Track.Value = InValue;
		return Track;
	}

	// Gives the track's value at a time. Ramps and keys hold their first value before they begin
	// and their last value after they end.
	double FTrack::Evaluate(double Time) const
	{
		switch (Kind)
		{
		case EKind::Constant:
			return Value;
		case EKind::Ramp:
			if (Time <= Start)
			{
				return From;
			}
			if (Time >= End)
			{
				return To;
			}
			// Start and End differ here because the reader refuses a ramp that does not end after
			// it starts. A ramp from 0 to 10 between times 2 and 6 gives 0 + 10 * (1 / 4) = 2.5 at
			// time 3.
			return From + (To - From) * ((Time - Start) / (End - Start));
		case EKind::Keys:
		{
			// Needs at least one key, which the reader guarantees for a loaded show.
			if (Time <= Keys.front().first)
			{
				return Keys.front().second;
			}
			for (size_t i = 1; i < Keys.size(); ++i)
			{
				// Finds the first key later than Time, so a time equal to a key's belongs to the
				// segment that key begins. With keys [0, 1] and [2, 5], time 1 gives 3 when linear
				// and 1 when stepped, and time 2 gives 5 either way.
				if (Time < Keys[i].first)
				{
					const auto& A = Keys[i - 1];
					const auto& B = Keys[i];
					return bStep ? A.second
					             : A.second + (B.second - A.second) * ((Time - A.first) / (B.first - A.first));
				}
			}
			return Keys.back().second;
		}
		case EKind::Sine:
			// Phase is counted in whole cycles, not radians: at time 0 a phase of 0.25 gives
			// Offset + Amplitude.
			return Offset + Amplitude * std::sin(2.0 * std::numbers::pi * (Frequency * Time + Phase));
		}
		return Value;
	}

	int64_t FShowNode::FrameAt(double TrackedTimeSeconds) const
	{
		// Takes the nearest frame, so a time slightly off a frame boundary through floating-point
		// error still finds its frame; truncating could land one frame early. With a start of 10
		// and a period of 0.04, time 10.09 is 2.25 periods in and gives frame 2. Times well before
		// Start give negative frames.
		return std::llround((TrackedTimeSeconds - Start) / FramePeriod());
	}

	// The last span starting at or before Frame decides, and frames ahead of the first span get
	// scene 0. Stopping at the first later span is correct only because the reader enforces
	// ascending starts. With scene 1 from frame 0 and scene 2 from frame 100, frame 99 gives 1.
	uint32_t FShowNode::SceneOf(int64_t Frame) const
	{
		uint32_t Scene = 0;
		for (const FSceneSpan& Span : Scenes)
		{
			if (Span.From > Frame)
			{
				break;
			}
			Scene = Span.Scene;
		}
		return Scene;
	}

	bool FShowNode::IsNotRequested(int64_t Frame) const
	{
		// Checks the spans one by one because the reader allows them to overlap and to come in any
		// order.
		return std::any_of(NotRequested.begin(), NotRequested.end(),
		                   [Frame](const FFrameSpan& S) { return S.Contains(Frame); });
	}

	bool FShowNode::IsRefused(int64_t Frame) const
	{
		return std::any_of(Refused.begin(), Refused.end(), [Frame](const FFrameSpan& S) { return S.Contains(Frame); });
	}

	// Searches every stream the node describes at any time, whether or not it is listed at a given
	// frame; IsListed answers that. The pointer leads into Streams and does not survive adding a
	// stream. Gives null for an unknown handle.
	const FStreamSpec* FShowNode::FindStream(uint64_t Handle) const
	{
		for (const FStreamSpec& Stream : Streams)
		{
			if (Stream.Handle == Handle)
			{
				return &Stream;
			}
		}
		return nullptr;
	}

	// Each list replaces the one before it instead of adding to it, and the last one starting at
	// or before Frame applies. The static empty list lets a reference be returned even when no
	// list applies yet.
	const std::vector<uint64_t>& FShowNode::ListedAt(int64_t Frame) const
	{
		static const std::vector<uint64_t> None;
		const std::vector<uint64_t>* Listed = &None;
		for (const FStreamList& List : StreamLists)
		{
			if (List.From > Frame)
			{
				break;
			}
			Listed = &List.Handles;
		}
		return *Listed;
	}

	bool FShowNode::IsListed(uint64_t Handle, int64_t Frame) const
	{
		const std::vector<uint64_t>& Listed = ListedAt(Frame);
		return std::find(Listed.begin(), Listed.end(), Handle) != Listed.end();
	}

	// Both names are lowered because the reader stores them in lower case, which makes the lookup
	// ignore ASCII case. Gives null when the scene or the key has no track.
	const FTrack* FShowNode::FindParameter(const std::string& Scene, const std::string& Key) const
	{
		const auto SceneIt = Parameters.find(ToLower(Scene));
		if (SceneIt == Parameters.end())
		{
			return nullptr;
		}
		const auto KeyIt = SceneIt->second.find(ToLower(Key));
		return KeyIt == SceneIt->second.end() ? nullptr : &KeyIt->second;
	}

	namespace
	{
		// Reads typed fields and remembers the first fault with the field's path.
		class FShowReader
		{
		public:
			// Empty as long as nothing has failed. Set through Fail, and looked at by LoadShow
			// once the node has been read.
			std::string Fault;

			bool Failed() const { return !Fault.empty(); }

			// Later faults are dropped, since many of them only follow from the substitute value
			// returned for the first. Where is the path of the field, which gives texts such as
			// "show.nodes[0].start: expected a number".
			void Fail(const std::string& Where, const std::string& What)
			{
				if (Fault.empty())
				{
					Fault = Where + ": " + What;
				}
			}

			// An absent field quietly gives the default, while a field of the wrong type is a
			// fault.
			double Number(const FJson& Object, const char* Name, const std::string& Where, double Default)
			{
				const FJson* Field = Object.Find(Name);
				if (!Field)
				{
					return Default;
				}
				if (!Field->IsNumber())
				{
					Fail(Where + "." + Name, "expected a number");
					return Default;
				}
				return Field->AsNumber();
			}

			// The range is checked on the double before the conversion, because converting a
			// double that does not fit into int64_t is undefined. 2.5 fails because its floor is
			// 2. On a fault the result is Min, which keeps later steps within range.
			int64_t Whole(const FJson& Value, const std::string& Where, int64_t Min, int64_t Max)
			{
				if (!Value.IsNumber() || Value.AsNumber() != std::floor(Value.AsNumber()) ||
				    Value.AsNumber() < double(Min) || Value.AsNumber() > double(Max))
				{
					Fail(Where, "expected a whole number from " + std::to_string(Min) + " to " + std::to_string(Max));
					return Min;
				}
				return int64_t(Value.AsNumber());
			}

			int64_t Whole(const FJson& Object, const char* Name, const std::string& Where, int64_t Default, int64_t Min,
			              int64_t Max)
			{
				const FJson* Field = Object.Find(Name);
				return Field ? Whole(*Field, Where + "." + Name, Min, Max) : Default;
			}

			std::string Text(const FJson& Object, const char* Name, const std::string& Where,
			                 const std::string& Default)
			{
				const FJson* Field = Object.Find(Name);
				if (!Field)
				{
					return Default;
				}
				if (!Field->IsString())
				{
					Fail(Where + "." + Name, "expected a text");
					return Default;
				}
				return Field->AsString();
			}

			// Reads a track written either as a bare number, which is a constant, or as an object
			// with a "type". After a fault the returned track may be incomplete, for instance of
			// kind Keys without keys; it is never evaluated, because LoadShow then rejects the
			// show.
			FTrack Track(const FJson& Value, const std::string& Where)
			{
				FTrack Track;
				if (Value.IsNumber())
				{
					return FTrack::MakeConstant(Value.AsNumber());
				}
				if (!Value.IsObject())
				{
					Fail(Where, "expected a number or a track object");
					return Track;
				}
				const std::string Type = Text(Value, "type", Where, "");
				if (Type == "constant")
				{
					Track.Value = Number(Value, "value", Where, 0.0);
				}
				else if (Type == "ramp")
				{
					Track.Kind = FTrack::EKind::Ramp;
					Track.From = Number(Value, "from", Where, 0.0);
					Track.To = Number(Value, "to", Where, 0.0);
					Track.Start = Number(Value, "start", Where, 0.0);
					// A missing "end" defaults to the start and so fails the next check, which in
					// effect makes "end" mandatory.
					Track.End = Number(Value, "end", Where, Track.Start);
					if (!(Track.End > Track.Start))
					{
						Fail(Where + ".end", "must be later than start");
					}
				}
				else if (Type == "keys")
				{
					Track.Kind = FTrack::EKind::Keys;
					const std::string Interpolation = Text(Value, "interpolation", Where, "linear");
					if (Interpolation != "linear" && Interpolation != "step")
					{
						Fail(Where + ".interpolation", "expected \"linear\" or \"step\"");
					}
					Track.bStep = Interpolation == "step";
					const FJson* Keys = Value.Find("keys");
					// Evaluate reads the first and last key without checking, so an empty list has
					// to be refused here.
					if (!Keys || !Keys->IsArray() || Keys->Items().empty())
					{
						Fail(Where + ".keys", "expected a non-empty array of [time, value] pairs");
						return Track;
					}
					for (size_t i = 0; i < Keys->Items().size(); ++i)
					{
						const FJson& Key = Keys->Items()[i];
						const std::string KeyWhere = Where + ".keys[" + std::to_string(i) + "]";
						if (!Key.IsArray() || Key.Items().size() != 2 || !Key.Items()[0].IsNumber() ||
						    !Key.Items()[1].IsNumber())
						{
							Fail(KeyWhere, "expected [time, value]");
							return Track;
						}
						const double Time = Key.Items()[0].AsNumber();
						// Times must rise strictly: two equal ones would leave a segment of zero
						// length for Evaluate to divide by.
						if (!Track.Keys.empty() && !(Time > Track.Keys.back().first))
						{
							Fail(KeyWhere, "key times must ascend");
						}
						Track.Keys.emplace_back(Time, Key.Items()[1].AsNumber());
					}
				}
				else if (Type == "sine")
				{
					Track.Kind = FTrack::EKind::Sine;
					Track.Offset = Number(Value, "offset", Where, 0.0);
					Track.Amplitude = Number(Value, "amplitude", Where, 1.0);
					Track.Frequency = Number(Value, "frequency", Where, 1.0);
					Track.Phase = Number(Value, "phase", Where, 0.0);
				}
				else
				{
					Fail(Where + ".type", "expected \"constant\", \"ramp\", \"keys\" or \"sine\"");
				}
				return Track;
			}

			// Leaves OutTrack as it was when the field is absent, so the defaults of the structure
			// holding it stay in force.
			void OptionalTrack(const FJson& Object, const char* Name, const std::string& Where, FTrack& OutTrack)
			{
				if (const FJson* Field = Object.Find(Name))
				{
					OutTrack = Track(*Field, Where + "." + Name);
				}
			}

			// Reads a list of frame spans; an absent field means no spans. Both ends are required,
			// and a span whose ends are equal is accepted. The order of the spans and overlaps
			// between them are not checked.
			std::vector<FFrameSpan> Spans(const FJson& Object, const char* Name, const std::string& Where)
			{
				std::vector<FFrameSpan> Result;
				const FJson* Field = Object.Find(Name);
				if (!Field)
				{
					return Result;
				}
				const std::string FieldWhere = Where + "." + Name;
				if (!Field->IsArray())
				{
					Fail(FieldWhere, "expected an array of {\"from\", \"to\"} spans");
					return Result;
				}
				for (size_t i = 0; i < Field->Items().size(); ++i)
				{
					const FJson& Item = Field->Items()[i];
					const std::string ItemWhere = FieldWhere + "[" + std::to_string(i) + "]";
					if (!Item.IsObject() || !Item.Find("from") || !Item.Find("to"))
					{
						Fail(ItemWhere, "expected {\"from\": frame, \"to\": frame}");
						return Result;
					}
					FFrameSpan Span;
					Span.From = Whole(Item, "from", ItemWhere, 0, 0, INT64_C(1) << 40);
					Span.To = Whole(Item, "to", ItemWhere, 0, 0, INT64_C(1) << 40);
					if (Span.To < Span.From)
					{
						Fail(ItemWhere, "\"to\" is before \"from\"");
					}
					Result.push_back(Span);
				}
				return Result;
			}

			// Accepts the number itself or its name, matched with exact case. The index in Names
			// is the result, so "RGBA32F" gives 3. An absent field gives 1, the same as "BGRA8".
			int32_t Format(const FJson& Object, const std::string& Where)
			{
				const FJson* Field = Object.Find("format");
				if (!Field)
				{
					return 1;
				}
				if (Field->IsNumber())
				{
					return int32_t(Whole(*Field, Where + ".format", 0, 3));
				}
				static const char* const Names[] = {"None", "BGRA8", "BGRX8", "RGBA32F"};
				for (int32_t i = 0; i < 4; ++i)
				{
					if (Field->IsString() && Field->AsString() == Names[i])
					{
						return i;
					}
				}
				Fail(Where + ".format", "expected \"None\", \"BGRA8\", \"BGRX8\", \"RGBA32F\" or 0 to 3");
				return 1;
			}

			// Reads one stream object. Most faults do not end the reading, so the result may hold
			// substitute values. DefaultHandle is used when the object names no handle; the caller
			// has to check the final handle against the other streams.
			FStreamSpec Stream(const FJson& Object, const std::string& Where, uint64_t DefaultHandle)
			{
				FStreamSpec Spec;
				if (!Object.IsObject())
				{
					Fail(Where, "expected a stream object");
					return Spec;
				}
				Spec.Name = Text(Object, "name", Where, "");
				if (Spec.Name.empty())
				{
					Fail(Where + ".name", "a stream needs a name");
				}
				Spec.Channel = Text(Object, "channel", Where, "");
				// JSON numbers are held as doubles, which represent whole numbers exactly up to
				// 2^53; a larger handle could silently turn into a neighbouring one.
				Spec.Handle = uint64_t(Whole(Object, "handle", Where, int64_t(DefaultHandle), 1, INT64_C(1) << 53));
				Spec.Width = uint32_t(Whole(Object, "width", Where, 1920, 1, 65536));
				Spec.Height = uint32_t(Whole(Object, "height", Where, 1080, 1, 65536));
				Spec.Format = Format(Object, Where);
				if (const FJson* Clip = Object.Find("clip"))
				{
					if (!Clip->IsArray() || Clip->Items().size() != 4)
					{
						Fail(Where + ".clip", "expected [left, right, top, bottom]");
					}
					else
					{
						// Without a "clip" the values already in the new FStreamSpec stay.
						for (size_t i = 0; i < 4; ++i)
						{
							if (!Clip->Items()[i].IsNumber())
							{
								Fail(Where + ".clip", "expected numbers");
								break;
							}
							Spec.Clip[i] = float(Clip->Items()[i].AsNumber());
						}
					}
				}
				if (const FJson* Camera = Object.Find("camera"))
				{
					const std::string CameraWhere = Where + ".camera";
					if (!Camera->IsObject())
					{
						Fail(CameraWhere, "expected a camera object");
						return Spec;
					}
					FCameraTracks& Tracks = Spec.Camera;
					Tracks.CameraId = uint64_t(Whole(*Camera, "id", CameraWhere, 1, 0, INT64_C(1) << 53));
					// Each camera value is a track of its own, so some can move while others keep
					// their defaults.
					OptionalTrack(*Camera, "x", CameraWhere, Tracks.X);
					OptionalTrack(*Camera, "y", CameraWhere, Tracks.Y);
					OptionalTrack(*Camera, "z", CameraWhere, Tracks.Z);
					OptionalTrack(*Camera, "rx", CameraWhere, Tracks.Rx);
					OptionalTrack(*Camera, "ry", CameraWhere, Tracks.Ry);
					OptionalTrack(*Camera, "rz", CameraWhere, Tracks.Rz);
					OptionalTrack(*Camera, "focalLength", CameraWhere, Tracks.FocalLength);
					OptionalTrack(*Camera, "sensorWidth", CameraWhere, Tracks.SensorWidth);
					OptionalTrack(*Camera, "sensorHeight", CameraWhere, Tracks.SensorHeight);
					OptionalTrack(*Camera, "cx", CameraWhere, Tracks.Cx);
					OptionalTrack(*Camera, "cy", CameraWhere, Tracks.Cy);
				}
				return Spec;
			}

			// A required number; Where names the object holding it.
			double RequiredNumber(const FJson& Object, const char* Name, const std::string& Where)
			{
				if (!Object.Find(Name))
				{
					Fail(Where + "." + Name, "a number is required");
					return 0.0;
				}
				return Number(Object, Name, Where, 0.0);
			}

			// Gives nullopt when the node has no marker, which is not a fault. The parameter name
			// falls back to the one a new FMarkerSpec carries, while the three measures must be
			// given.
			std::optional<FMarkerSpec> Marker(const FJson& Object, const std::string& Where)
			{
				const FJson* Field = Object.Find("marker");
				if (!Field)
				{
					return std::nullopt;
				}
				const std::string MarkerWhere = Where + ".marker";
				if (!Field->IsObject())
				{
					Fail(MarkerWhere, "expected {\"parameter\", \"distance\", \"bottom\", \"top\"}");
					return std::nullopt;
				}
				FMarkerSpec Spec;
				Spec.Parameter = Text(*Field, "parameter", MarkerWhere, Spec.Parameter);
				if (Spec.Parameter.empty())
				{
					Fail(MarkerWhere + ".parameter", "must not be empty");
				}
				Spec.Distance = RequiredNumber(*Field, "distance", MarkerWhere);
				Spec.Bottom = RequiredNumber(*Field, "bottom", MarkerWhere);
				Spec.Top = RequiredNumber(*Field, "top", MarkerWhere);
				// A missing distance was read as 0.0 and fails here as well, but the earlier "a
				// number is required" is the fault that is kept.
				if (!(Spec.Distance > 0.0))
				{
					Fail(MarkerWhere + ".distance", "must be above 0");
				}
				if (!(Spec.Bottom > 0.0))
				{
					Fail(MarkerWhere + ".bottom", "must be above 0");
				}
				// Together with the check above this ensures 0 < Bottom < Top.
				if (!(Spec.Top > Spec.Bottom))
				{
					Fail(MarkerWhere + ".top", "must be above bottom");
				}
				return Spec;
			}

			// Fills Node from the merged object. Some steps depend on earlier ones:
			// "timecodeStart" defaults to the start just read, and the stream changes refer to the
			// streams of the "streams" array.
			void Node(const FJson& Object, const std::string& Where, FShowNode& Node)
			{
				if (const FJson* Rate = Object.Find("rate"))
				{
					// A pair gives a fractional rate, so [30000, 1001] is about 29.97, and a plain
					// number such as 25 becomes 25 / 1. Neither part may be 0.
					if (Rate->IsArray() && Rate->Items().size() == 2)
					{
						Node.RateNumerator = uint32_t(Whole(Rate->Items()[0], Where + ".rate[0]", 1, UINT32_MAX));
						Node.RateDenominator = uint32_t(Whole(Rate->Items()[1], Where + ".rate[1]", 1, UINT32_MAX));
					}
					else
					{
						Node.RateNumerator = uint32_t(Whole(*Rate, Where + ".rate", 1, UINT32_MAX));
						Node.RateDenominator = 1;
					}
				}
				Node.Length = Whole(Object, "length", Where, 0, 0, INT64_C(1) << 40);
				Node.ImageEvery = uint32_t(Whole(Object, "imageEvery", Where, 10, 0, UINT32_MAX));
				const std::string Pacing = Text(Object, "pacing", Where, "realtime");
				if (Pacing != "realtime" && Pacing != "fast")
				{
					Fail(Where + ".pacing", "expected \"realtime\" or \"fast\"");
				}
				Node.bRealTime = Pacing == "realtime";
				Node.Start = Number(Object, "start", Where, 0.0);
				// Without a value of its own the timecode begins at Node.Start, so that has to be
				// read first.
				Node.TimecodeStart = Number(Object, "timecodeStart", Where, Node.Start);

				if (const FJson* Scenes = Object.Find("scenes"))
				{
					if (!Scenes->IsArray())
					{
						Fail(Where + ".scenes", "expected an array of {\"from\", \"scene\"}");
					}
					else
					{
						for (size_t i = 0; i < Scenes->Items().size(); ++i)
						{
							const FJson& Item = Scenes->Items()[i];
							const std::string ItemWhere = Where + ".scenes[" + std::to_string(i) + "]";
							if (!Item.IsObject())
							{
								Fail(ItemWhere, "expected {\"from\": frame, \"scene\": index}");
								break;
							}
							FSceneSpan Span;
							Span.From = Whole(Item, "from", ItemWhere, 0, 0, INT64_C(1) << 40);
							Span.Scene = uint32_t(Whole(Item, "scene", ItemWhere, 0, 0, UINT32_MAX));
							// SceneOf stops at the first span that starts after the frame, so
							// starts that are equal or out of order would hide spans.
							if (!Node.Scenes.empty() && Span.From <= Node.Scenes.back().From)
							{
								Fail(ItemWhere + ".from", "spans must start at ascending frames");
							}
							Node.Scenes.push_back(Span);
						}
					}
				}

				if (const FJson* Parameters = Object.Find("parameters"))
				{
					if (!Parameters->IsObject())
					{
						Fail(Where + ".parameters", "expected an object of scenes");
					}
					// A value that is not an object has no members, so the loop does nothing after
					// the fault above.
					for (const auto& Scene : Parameters->Members())
					{
						const std::string SceneWhere = Where + ".parameters." + Scene.first;
						if (!Scene.second.IsObject())
						{
							Fail(SceneWhere, "expected an object of parameter keys");
							continue;
						}
						// Names that differ only in case share one entry. Two such scenes are
						// merged, and for two such keys the later track replaces the earlier one.
						auto& Tracks = Node.Parameters[ToLower(Scene.first)];
						for (const auto& Key : Scene.second.Members())
						{
							Tracks[ToLower(Key.first)] = Track(Key.second, SceneWhere + "." + Key.first);
						}
					}
				}

				if (const FJson* Streams = Object.Find("streams"))
				{
					if (!Streams->IsArray())
					{
						Fail(Where + ".streams", "expected an array of streams");
					}
					else
					{
						// Collects the handles in file order into the list that applies until the
						// first stream change. An empty array still adds a list, one without
						// handles.
						FStreamList First;
						for (size_t i = 0; i < Streams->Items().size(); ++i)
						{
							const std::string StreamWhere = Where + ".streams[" + std::to_string(i) + "]";
							// Streams without a handle are numbered by position from 1. That can
							// collide with an explicit handle: if the first stream claims 2, the
							// second one's default is also 2 and the check below reports it.
							FStreamSpec Spec = Stream(Streams->Items()[i], StreamWhere, i + 1);
							// Has to run before the stream is added, or it would find itself.
							if (Node.FindStream(Spec.Handle))
							{
								Fail(StreamWhere + ".handle", "two streams share a handle");
							}
							First.Handles.push_back(Spec.Handle);
							Node.Streams.push_back(std::move(Spec));
						}
						Node.StreamLists.push_back(std::move(First));
					}
				}
				// Comes after "streams" because a change may name those streams and new handles
				// are counted on from theirs.
				StreamChanges(Object, Where, Node);

				Node.Marker = Marker(Object, Where);

				if (const FJson* Faults = Object.Find("faults"))
				{
					const std::string FaultsWhere = Where + ".faults";
					if (!Faults->IsObject())
					{
						Fail(FaultsWhere, "expected an object");
						// Leaving here skips nothing else, since the faults are the last part to
						// be read.
						return;
					}
					Node.InitialiseError = int32_t(Whole(*Faults, "initialise", FaultsWhere, 0, INT32_MIN, INT32_MAX));
					if (const FJson* Timeouts = Faults->Find("timeouts"))
					{
						if (!Timeouts->IsArray())
						{
							Fail(FaultsWhere + ".timeouts", "expected an array of {\"frame\", \"count\"}");
						}
						else
						{
							for (size_t i = 0; i < Timeouts->Items().size(); ++i)
							{
								const FJson& Item = Timeouts->Items()[i];
								const std::string ItemWhere = FaultsWhere + ".timeouts[" + std::to_string(i) + "]";
								if (!Item.IsObject() || !Item.Find("frame"))
								{
									Fail(ItemWhere, "expected {\"frame\": frame, \"count\": n}");
									break;
								}
								const int64_t Frame = Whole(Item, "frame", ItemWhere, 0, 0, INT64_C(1) << 40);
								// Entries for the same frame add up: counts of 2 and 1 for frame 5
								// make 3.
								Node.Timeouts[Frame] += int32_t(Whole(Item, "count", ItemWhere, 1, 1, 1000000));
								// Stored only when given, so a frame without "waitMs" has no entry
								// in TimeoutWaitMs. Unlike the counts, a later value replaces an
								// earlier one.
								if (Item.Find("waitMs"))
								{
									Node.TimeoutWaitMs[Frame] = int32_t(Whole(Item, "waitMs", ItemWhere, 0, 0, 60000));
								}
							}
						}
					}
					Node.NotRequested = Spans(*Faults, "notRequested", FaultsWhere);
					Node.Refused = Spans(*Faults, "refuse", FaultsWhere);
					Node.SlowReadMs = uint32_t(Whole(*Faults, "slowRead", FaultsWhere, 0, 0, 60000));
				}
			}

			// "streamChanges": [{"frame": n, "streams": [...]}]: from frame n on the node lists these streams. An
			// entry is a new stream's object (its handle defaults to one above every handle so far) or the name of
			// a stream listed before, which keeps its handle and description.
			void StreamChanges(const FJson& Object, const std::string& Where, FShowNode& Node)
			{
				const FJson* Changes = Object.Find("streamChanges");
				if (!Changes)
				{
					return;
				}
				const std::string ChangesWhere = Where + ".streamChanges";
				if (!Changes->IsArray())
				{
					Fail(ChangesWhere, "expected an array of {\"frame\", \"streams\"}");
					return;
				}
				// Without a "streams" array the node begins with an empty list, which also gives
				// the ascending check below something to compare with.
				if (Node.StreamLists.empty())
				{
					Node.StreamLists.push_back(FStreamList{});
				}
				for (size_t i = 0; i < Changes->Items().size(); ++i)
				{
					const FJson& Item = Changes->Items()[i];
					const std::string ItemWhere = ChangesWhere + "[" + std::to_string(i) + "]";
					const FJson* Streams = Item.IsObject() ? Item.Find("streams") : nullptr;
					if (!Streams || !Streams->IsArray() || !Item.Find("frame"))
					{
						Fail(ItemWhere, "expected {\"frame\": frame, \"streams\": [...]}");
						return;
					}
					FStreamList List;
					List.From = Whole(Item, "frame", ItemWhere, 1, 1, INT64_C(1) << 40);
					// ListedAt relies on this order when it stops at the first later list.
					if (List.From <= Node.StreamLists.back().From)
					{
						Fail(ItemWhere + ".frame", "changes must come at ascending frames after frame 0");
					}
					for (size_t j = 0; j < Streams->Items().size(); ++j)
					{
						const FJson& Entry = Streams->Items()[j];
						const std::string EntryWhere = ItemWhere + ".streams[" + std::to_string(j) + "]";
						const FStreamSpec* Known = nullptr;
						if (Entry.IsString())
						{
							for (const FStreamSpec& Spec : Node.Streams)
							{
								// Does not stop at a match, so if several streams have this name
								// the last one described is taken.
								Known = Spec.Name == Entry.AsString() ? &Spec : Known;
							}
							if (!Known)
							{
								Fail(EntryWhere, "no stream " + Entry.AsString() + " was listed before");
								return;
							}
						}
						else
						{
							// Counts all streams described so far, including those no longer
							// listed, so a default handle never reuses an old one. After handles 1
							// and 7 the next default is 8.
							uint64_t Highest = 0;
							for (const FStreamSpec& Spec : Node.Streams)
							{
								Highest = std::max(Highest, Spec.Handle);
							}
							FStreamSpec Spec = Stream(Entry, EntryWhere, Highest + 1);
							for (const FStreamSpec& Other : Node.Streams)
							{
								// Describing a name twice would make later references to it by
								// name ambiguous, so a stream that returns has to be given by name
								// alone.
								if (Other.Name == Spec.Name)
								{
									Fail(EntryWhere + ".name",
									     "stream " + Spec.Name + " was listed before: name it alone");
								}
							}
							if (Node.FindStream(Spec.Handle))
							{
								Fail(EntryWhere + ".handle", "two streams share a handle");
							}
							Node.Streams.push_back(std::move(Spec));
							// This pointer is valid only until the next stream is added, as the
							// vector may move its elements. It is used within this pass only; the
							// list itself stores handles.
							Known = &Node.Streams.back();
						}
						if (std::find(List.Handles.begin(), List.Handles.end(), Known->Handle) != List.Handles.end())
						{
							Fail(EntryWhere, "stream " + Known->Name + " is listed twice");
						}
						List.Handles.push_back(Known->Handle);
					}
					Node.StreamLists.push_back(std::move(List));
				}
			}
		};

		// Accepts exactly two numbers joined by a dot. The %c catches anything after them: "1.23"
		// fills two fields and passes, "1.23b" fills three and "1" only one, and both fail. The
		// outputs are left alone on failure.
		bool ParseVersion(const std::string& Text, int32_t& OutMajor, int32_t& OutMinor)
		{
			int Major = 0;
			int Minor = 0;
			char Tail = 0;
			if (std::sscanf(Text.c_str(), "%d.%d%c", &Major, &Minor, &Tail) != 2)
			{
				return false;
			}
			OutMajor = Major;
			OutMinor = Minor;
			return true;
		}
	} // namespace

	// Reads the show at Path for one node; an empty NodeId takes the first. OutShow is written
	// only when the result is Loaded, otherwise OutError says why. An unknown node has its own
	// result so that the caller can tell it from a faulty file.
	EShowLoad LoadShow(const std::string& Path, const std::string& NodeId, FShow& OutShow, std::string& OutError)
	{
		std::string Text;
		if (!ReadTextFile(Path, Text))
		{
			OutError = "cannot read the file";
			return EShowLoad::Invalid;
		}
		FJson Root;
		if (!ParseJson(Text, Root, OutError))
		{
			return EShowLoad::Invalid;
		}
		if (!Root.IsObject())
		{
			OutError = "the show must be a JSON object";
			return EShowLoad::Invalid;
		}

		// One reader serves the whole show, so the first fault found in reading order is the one
		// reported.
		FShowReader Reader;
		FShow Show;
		// The default is the file name without its extension, so "demo.json" is called "demo".
		Show.Name = Reader.Text(Root, "name", "show", std::filesystem::path(Path).stem().string());
		const std::string Project = Reader.Text(Root, "project", "show", "");
		if (!Project.empty())
		{
			std::filesystem::path ProjectPath(Project);
			if (ProjectPath.is_relative())
			{
				// Relative paths start from the folder of the show file, not from the current
				// folder, so a show can be moved together with its project.
				ProjectPath = std::filesystem::path(NormalisePath(Path)).parent_path() / ProjectPath;
			}
			Show.Project = NormalisePath(ProjectPath.string());
		}
		const std::string SchemaFile = Reader.Text(Root, "schema", "show", "");
		if (!SchemaFile.empty())
		{
			std::filesystem::path SchemaPath(SchemaFile);
			if (SchemaPath.is_relative())
			{
				SchemaPath = std::filesystem::path(NormalisePath(Path)).parent_path() / SchemaPath;
			}
			Show.PublishedSchemaFile = NormalisePath(SchemaPath.string());
			std::string SchemaText;
			FJson SchemaValue;
			FSchemaCopy Schema;
			std::string Reason;
			// The tests run in order and each needs the one before it: text is parsed only once it
			// has been read, and the schema is built only from parsed JSON. Reason comes from
			// whichever of the last two steps failed. The schema is stored only when all of them
			// succeed.
			if (Show.Project.empty())
			{
				Reader.Fail("show.schema", "a published schema needs the show's \"project\"");
			}
			else if (!ReadTextFile(Show.PublishedSchemaFile, SchemaText))
			{
				Reader.Fail("show.schema", "cannot read " + Show.PublishedSchemaFile);
			}
			else if (!ParseJson(SchemaText, SchemaValue, Reason) ||
			         !PublishedSchemaFromJson(SchemaValue, Schema, Reason))
			{
				Reader.Fail("show.schema", Show.PublishedSchemaFile + ": " + Reason);
			}
			else
			{
				Show.PublishedSchema = std::move(Schema);
			}
		}
		const std::string Version = Reader.Text(Root, "version", "show", "1.23");
		if (!ParseVersion(Version, Show.VersionMajor, Show.VersionMinor))
		{
			Reader.Fail("show.version", "expected \"major.minor\"");
		}

		const FJson* Nodes = Root.Find("nodes");
		if (!Nodes || !Nodes->IsArray() || Nodes->Items().empty())
		{
			// Faults in the basic structure return at once and so come ahead of a field fault the
			// reader may already hold.
			OutError = "show.nodes: expected a non-empty array of nodes";
			return EShowLoad::Invalid;
		}
		const FJson* Defaults = Root.Find("defaults");
		if (Defaults && !Defaults->IsObject())
		{
			OutError = "show.defaults: expected an object";
			return EShowLoad::Invalid;
		}

		const FJson* Chosen = nullptr;
		std::string ChosenWhere;
		for (size_t i = 0; i < Nodes->Items().size(); ++i)
		{
			const FJson& Node = Nodes->Items()[i];
			const std::string Where = "show.nodes[" + std::to_string(i) + "]";
			// A node that is not an object, or whose id is not a text, ends up with an empty id
			// and is refused below.
			const std::string Id = Node.IsObject() ? Reader.Text(Node, "id", Where, "") : std::string();
			if (Id.empty())
			{
				OutError = Where + ".id: every node needs an id";
				return EShowLoad::Invalid;
			}
			Show.NodeIds.push_back(Id);
			// The first node that matches is kept. The loop still runs on, to collect the ids of
			// all nodes and to check that each has one.
			if (!Chosen && (NodeId.empty() || NodeId == Id))
			{
				Chosen = &Node;
				ChosenWhere = Where;
			}
		}
		if (!Chosen)
		{
			OutError = "node \"" + NodeId + "\" is not in the show";
			return EShowLoad::UnknownNode;
		}

		// The node's own members override the show's defaults.
		FJson Merged = Defaults ? *Defaults : FJson::MakeObject();
		// Only top-level members are merged. If the defaults give "faults" with a "slowRead" and
		// the node has "faults" with just a "refuse", the node's object replaces the whole default
		// one and the slow read is gone.
		for (const auto& Member : Chosen->Members())
		{
			Merged.Set(Member.first, Member.second);
		}
		Show.Node.Id = Reader.Text(*Chosen, "id", ChosenWhere, "");
		// Paths in fault texts name the chosen node, even for a value that came from the defaults.
		Reader.Node(Merged, ChosenWhere, Show.Node);
		if (Reader.Failed())
		{
			OutError = Reader.Fault;
			return EShowLoad::Invalid;
		}
		OutShow = std::move(Show);
		return EShowLoad::Loaded;
	}

	// Builds the show that is played when none is configured: a single node without streams,
	// everything else at the defaults of FShow. The node takes the requested id, or "node_0" when
	// there is none.
	FShow MakeEmptyShow(const std::string& NodeId)
	{
		FShow Show;
		Show.Name = "none";
		Show.Node.Id = NodeId.empty() ? std::string("node_0") : NodeId;
		Show.NodeIds.push_back(Show.Node.Id);
		return Show;
	}
} // namespace VantrixServer
