/*
 * Parses a cluster configuration file into typed structures and checks each value it takes on the
 * way. Read loads the text, builds the JSON tree and hands its root to FConfigParser, which
 * descends from the cluster through its nodes to their viewports. Each step gets the dotted path
 * of its parent so that a mistake can name the exact field. The first failure is kept in the
 * parser's Error and returned up the call chain as false, which ends the walk. The caller's data
 * is replaced only after the whole walk succeeds.
 */
#include "Config/DisplayClusterConfigReader.h"

#include "Dom/JsonObject.h"
#include "Misc/FileHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <cmath>

namespace
{
	/** Walks the JSON of one file; the first mistake found is kept in Error. */
	class FConfigParser
	{
	public:
		explicit FConfigParser(const FString& InPath) : Path(InPath) {}

		// Always returns false, so a check can record its mistake and leave in one statement, as
		// "return Fail(...)". Later calls do not overwrite the first message.
		bool Fail(const FString& Field, const FString& Reason)
		{
			if (Error.IsEmpty())
			{
				Error = FString::Printf(TEXT("%s: %s: %s"), *Path, *Field, *Reason);
			}
			return false;
		}

		// Null has two meanings when bRequired is false: the field is absent, which is fine, or it
		// is not an object, which has been recorded by Fail. Callers tell them apart by testing
		// whether Error is empty. The result points into the JSON tree, so the tree must outlive
		// it.
		const TSharedPtr<FJsonObject>* Object(const FJsonObject& Parent, const FString& ParentField, const TCHAR* Name,
		                                      bool bRequired = true)
		{
			const FString Field = Join(ParentField, Name);
			const TSharedPtr<FJsonValue> Value = Parent.TryGetField(Name);
			if (!Value.IsValid())
			{
				if (bRequired)
				{
					Fail(Field, TEXT("missing"));
				}
				return nullptr;
			}
			const TSharedPtr<FJsonObject>* Result = nullptr;
			if (Value->Type != EJson::Object || !Parent.TryGetObjectField(Name, Result))
			{
				Fail(Field, TEXT("must be an object"));
				return nullptr;
			}
			return Result;
		}

		// Stores the value without surrounding white space; a value of blanks alone is refused
		// like an empty one. Out is untouched on failure.
		bool Text(const FJsonObject& Parent, const FString& ParentField, const TCHAR* Name, FString& Out)
		{
			const FString Field = Join(ParentField, Name);
			const TSharedPtr<FJsonValue> Value = Parent.TryGetField(Name);
			if (!Value.IsValid())
			{
				return Fail(Field, TEXT("missing"));
			}
			if (Value->Type != EJson::String || Value->AsString().TrimStartAndEnd().IsEmpty())
			{
				return Fail(Field, TEXT("must be a non-empty string"));
			}
			Out = Value->AsString().TrimStartAndEnd();
			return true;
		}

		// Accepts only a JSON number without a fraction inside Min to Max, both included: for 0 to
		// 16384, 1920 passes while 1920.5, -1 and the string "1920" fail. Min and Max must fit in
		// int32, because the message prints them as such.
		bool WholeNumber(const FJsonObject& Parent, const FString& ParentField, const TCHAR* Name, int64 Min, int64 Max,
		                 int64& Out)
		{
			const FString Field = Join(ParentField, Name);
			const TSharedPtr<FJsonValue> Value = Parent.TryGetField(Name);
			if (!Value.IsValid())
			{
				return Fail(Field, TEXT("missing"));
			}
			double Number = 0.0;
			// The type is tested first because TryGetNumber would also convert numeric text. The
			// range test comes before the cast below, so the conversion to int64 cannot overflow.
			if (Value->Type != EJson::Number || !Value->TryGetNumber(Number) || !std::isfinite(Number) ||
			    Number != std::floor(Number) || Number < double(Min) || Number > double(Max))
			{
				return Fail(Field,
				            FString::Printf(TEXT("must be a whole number from %d to %d"), int32(Min), int32(Max)));
			}
			Out = int64(Number);
			return true;
		}

		bool Rectangle(const FJsonObject& Parent, const FString& ParentField, const TCHAR* Name,
		               FDisplayClusterConfigurationRectangle& Out)
		{
			const TSharedPtr<FJsonObject>* Rect = Object(Parent, ParentField, Name);
			if (!Rect)
			{
				return false;
			}
			const FString Field = Join(ParentField, Name);
			// Sizes up to 16384 pixels, the largest texture the engine's renderers make.
			constexpr int64 MaxExtent = 16384;
			int64 X = 0, Y = 0, W = 0, H = 0;
			// The position may be 0 but a size must be at least 1, so an empty rectangle never
			// gets through. The limits also make the int32 casts below lossless.
			if (!WholeNumber(**Rect, Field, TEXT("x"), 0, MaxExtent, X) ||
			    !WholeNumber(**Rect, Field, TEXT("y"), 0, MaxExtent, Y) ||
			    !WholeNumber(**Rect, Field, TEXT("w"), 1, MaxExtent, W) ||
			    !WholeNumber(**Rect, Field, TEXT("h"), 1, MaxExtent, H))
			{
				return false;
			}
			Out = FDisplayClusterConfigurationRectangle{int32(X), int32(Y), int32(W), int32(H)};
			return true;
		}

		bool Projection(const FJsonObject& Viewport, const FString& ViewportField,
		                FDisplayClusterConfigurationProjection& Out)
		{
			const TSharedPtr<FJsonObject>* Policy = Object(Viewport, ViewportField, TEXT("projectionPolicy"));
			if (!Policy)
			{
				return false;
			}
			const FString Field = Join(ViewportField, TEXT("projectionPolicy"));
			if (!Text(**Policy, Field, TEXT("type"), Out.Type))
			{
				return false;
			}
			const TSharedPtr<FJsonObject>* Parameters = Object(**Policy, Field, TEXT("parameters"), false);
			// Parameters is null both when left out and when of the wrong type; only the second
			// has set Error. This works because parsing stops at the first mistake, so Error was
			// still empty before the call.
			if (!Error.IsEmpty())
			{
				return false;
			}
			if (Parameters)
			{
				const FString ParametersField = Join(Field, TEXT("parameters"));
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Parameter : (*Parameters)->Values)
				{
					// Numbers and booleans are refused rather than converted, so a numeric
					// parameter has to be written in quotes.
					if (!Parameter.Value.IsValid() || Parameter.Value->Type != EJson::String)
					{
						return Fail(Join(ParametersField, Parameter.Key), TEXT("must be a string"));
					}
					Out.Parameters.Add(Parameter.Key, Parameter.Value->AsString());
				}
			}
			return true;
		}

		// Fills Out from one entry of "nodes". The window has to be read before the viewports,
		// since each region is checked against its size.
		bool Node(const FString& Id, const FJsonObject& Json, const FString& Field,
		          FDisplayClusterConfigurationClusterNode& Out)
		{
			Out.Id = Id;
			if (!Text(Json, Field, TEXT("host"), Out.Host) || !Rectangle(Json, Field, TEXT("window"), Out.WindowRect))
			{
				return false;
			}
			const TSharedPtr<FJsonObject>* Viewports = Object(Json, Field, TEXT("viewports"));
			if (!Viewports)
			{
				return false;
			}
			const FString ViewportsField = Join(Field, TEXT("viewports"));
			for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : (*Viewports)->Values)
			{
				const FString ViewportField = Join(ViewportsField, Entry.Key);
				if (Entry.Key.TrimStartAndEnd().IsEmpty())
				{
					return Fail(ViewportField, TEXT("a viewport id must not be empty"));
				}
				if (!Entry.Value.IsValid() || Entry.Value->Type != EJson::Object)
				{
					return Fail(ViewportField, TEXT("must be an object"));
				}
				FDisplayClusterConfigurationViewport Viewport;
				Viewport.Id = Entry.Key;
				const FJsonObject& ViewportJson = *Entry.Value->AsObject();
				if (!Rectangle(ViewportJson, ViewportField, TEXT("region"), Viewport.Region) ||
				    !Projection(ViewportJson, ViewportField, Viewport.ProjectionPolicy))
				{
					return false;
				}
				const FDisplayClusterConfigurationRectangle& Region = Viewport.Region;
				// Regions are relative to the window's corner, so the window's own x and y play no
				// part. In a window 1920 wide, a region with x 960 and w 960 ends at 1920 and
				// fits; x 961 would end at 1921 and fail. With both terms at most 16384 the sum
				// cannot overflow int32.
				if (Region.X + Region.W > Out.WindowRect.W || Region.Y + Region.H > Out.WindowRect.H)
				{
					return Fail(Join(ViewportField, TEXT("region")),
					            FString::Printf(TEXT("%dx%d at %d,%d does not fit in the node's %dx%d window"),
					                            Region.W, Region.H, Region.X, Region.Y, Out.WindowRect.W,
					                            Out.WindowRect.H));
				}
				Out.Viewports.Add(MoveTemp(Viewport));
			}
			return true;
		}

		/** The optional "timeouts" object: each field optional, in milliseconds, up to an hour. */
		bool Timeouts(const FJsonObject& ClusterJson, const FString& ClusterField,
		              FDisplayClusterConfigurationClusterTimeouts& Out)
		{
			const TSharedPtr<FJsonObject>* Json = Object(ClusterJson, ClusterField, TEXT("timeouts"), false);
			if (!Json)
			{
				// An absent object leaves Error empty and counts as success, with the values
				// already in Out kept; an object of the wrong type has set Error and fails.
				return Error.IsEmpty();
			}
			const FString Field = Join(ClusterField, TEXT("timeouts"));
			constexpr int64 Hour = 3600000;
			struct FEntry
			{
				const TCHAR* Name;
				int64 Min;
				// A reference into Out, so assigning through an entry updates the configuration
				// itself, even though the loop sees the entries as const.
				int32& Value;
			};
			// "frame" may be 0, while "connect" and "answer" must be at least 1.
			for (const FEntry& Entry : {FEntry{TEXT("connect"), 1, Out.ConnectMs},
			                            FEntry{TEXT("answer"), 1, Out.AnswerMs}, FEntry{TEXT("frame"), 0, Out.FrameMs}})
			{
				// Starts from the current value, so a field that is left out writes back what was
				// there.
				int64 Value = Entry.Value;
				if ((*Json)->HasField(Entry.Name) && !WholeNumber(**Json, Field, Entry.Name, Entry.Min, Hour, Value))
				{
					return false;
				}
				Entry.Value = int32(Value);
			}
			return true;
		}

		// Walks everything under nDisplay.cluster. Out may be partly filled when this returns
		// false, so callers must discard it then.
		bool Cluster(const FJsonObject& Root, FDisplayClusterConfigurationCluster& Out)
		{
			const TSharedPtr<FJsonObject>* NDisplay = Object(Root, FString(), TEXT("nDisplay"));
			const TSharedPtr<FJsonObject>* Cluster =
			    NDisplay ? Object(**NDisplay, TEXT("nDisplay"), TEXT("cluster")) : nullptr;
			if (!Cluster)
			{
				return false;
			}
			const FString ClusterField = TEXT("nDisplay.cluster");
			const TSharedPtr<FJsonObject>* Master = Object(**Cluster, ClusterField, TEXT("masterNode"));
			if (!Master)
			{
				return false;
			}
			const FString MasterField = Join(ClusterField, TEXT("masterNode"));
			if (!Text(**Master, MasterField, TEXT("id"), Out.MasterNodeId))
			{
				return false;
			}
			const TSharedPtr<FJsonObject>* Ports = Object(**Master, MasterField, TEXT("ports"), false);
			if (!Error.IsEmpty())
			{
				return false;
			}
			if (Ports)
			{
				const FString PortsField = Join(MasterField, TEXT("ports"));
				// Seeded with the existing ports so that either one can be given alone: with only
				// ClusterSync in the file, RenderSync keeps its value. The range 1 to 65535 makes
				// the uint16 casts below lossless.
				int64 ClusterSync = Out.MasterNodePorts.ClusterSync;
				int64 RenderSync = Out.MasterNodePorts.RenderSync;
				if (((*Ports)->HasField(TEXT("ClusterSync")) &&
				     !WholeNumber(**Ports, PortsField, TEXT("ClusterSync"), 1, 65535, ClusterSync)) ||
				    ((*Ports)->HasField(TEXT("RenderSync")) &&
				     !WholeNumber(**Ports, PortsField, TEXT("RenderSync"), 1, 65535, RenderSync)))
				{
					return false;
				}
				Out.MasterNodePorts.ClusterSync = uint16(ClusterSync);
				Out.MasterNodePorts.RenderSync = uint16(RenderSync);
			}

			if (!Timeouts(**Cluster, ClusterField, Out.Timeouts))
			{
				return false;
			}

			const TSharedPtr<FJsonObject>* Nodes = Object(**Cluster, ClusterField, TEXT("nodes"));
			if (!Nodes)
			{
				return false;
			}
			const FString NodesField = Join(ClusterField, TEXT("nodes"));
			if ((*Nodes)->Values.Num() == 0)
			{
				return Fail(NodesField, TEXT("names no node"));
			}
			for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : (*Nodes)->Values)
			{
				const FString NodeField = Join(NodesField, Entry.Key);
				if (Entry.Key.TrimStartAndEnd().IsEmpty())
				{
					return Fail(NodeField, TEXT("a node id must not be empty"));
				}
				if (!Entry.Value.IsValid() || Entry.Value->Type != EJson::Object)
				{
					return Fail(NodeField, TEXT("must be an object"));
				}
				FDisplayClusterConfigurationClusterNode Node;
				// The local variable Node hides the method of the same name, hence this->.
				if (!this->Node(Entry.Key, *Entry.Value->AsObject(), NodeField, Node))
				{
					return false;
				}
				Out.Nodes.Add(MoveTemp(Node));
			}
			// Can be checked only after the loop, when the nodes are known. FindNode ignores case,
			// so a master id "Node_Main" matches a node "node_main".
			if (!Out.FindNode(Out.MasterNodeId))
			{
				return Fail(Join(MasterField, TEXT("id")),
				            FString::Printf(TEXT("'%s' is not one of the nodes"), *Out.MasterNodeId));
			}
			return true;
		}

		const FString Path;
		// Empty until the first mistake. The handling of optional objects relies on this to tell
		// "left out" from "wrong type".
		FString Error;

	private:
		// Builds the dotted field path for messages: "nDisplay" and "cluster" give
		// "nDisplay.cluster". An empty parent, used for the root, adds no leading dot.
		static FString Join(const FString& Parent, const FString& Name)
		{
			return Parent.IsEmpty() ? Name : Parent + TEXT(".") + Name;
		}
	};
} // namespace

// The two failures before parsing name only the file, since there is no field to blame yet; later
// ones take the parser's message.
bool DisplayClusterConfigReader::Read(const FString& Path, FDisplayClusterConfigurationData& OutData, FString& OutError)
{
	FConfigParser Parser(Path);
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *Path))
	{
		OutError = FString::Printf(TEXT("%s: cannot be read"), *Path);
		return false;
	}
	TSharedPtr<FJsonObject> Root;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root) || !Root.IsValid())
	{
		OutError = FString::Printf(TEXT("%s: is not a JSON object"), *Path);
		return false;
	}
	// A local copy takes the partial results, so OutData keeps its old content if the walk fails.
	FDisplayClusterConfigurationData Data;
	Data.Path = Path;
	if (!Parser.Cluster(*Root, Data.Cluster))
	{
		OutError = Parser.Error;
		return false;
	}
	OutData = MoveTemp(Data);
	return true;
}
