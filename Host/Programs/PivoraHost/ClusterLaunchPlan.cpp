/*
 * Turns the launcher's command line and the cluster configuration into a list of node processes to
 * start, without starting them. IsRequested decides whether a launch is wanted at all. Make then
 * sorts the arguments into those the nodes share and those the launcher handles itself, has
 * ReadNodes load and check the configuration, and builds each node's arguments and environment.
 * The first problem found ends the work and comes back as a plan that holds an error and an exit
 * code but no nodes. The controller is put first, a position that ClusterLaunch::Run relies on.
 */
#include "ClusterLaunchPlan.h"

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Misc/FileHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace
{
	const char* const LaunchSwitch = "-dc_launch=";
	// Written without its folder, the switch still asks for a launch, which then says what is missing.
	const char* const BareLaunchSwitch = "-dc_launch";
	const char* const ConfigSwitch = "-dc_cfg=";

	/** The switches the launcher gives each node itself; the command line's own are replaced, a node's are refused. */
	const char* const PerNodeSwitches[] = {"-dc_node=", "-abslog=", "-WriteFrames=", "-WriteFrames"};

	/** Switches that must reach no node: a node started with -dc_launch would start a cluster of its own. */
	const char* const RefusedNodeSwitches[] = {"-dc_launch=", "-dc_launch", "-dc_cfg=", "-PivoraOutput="};

	// The sizes must be compared first: this form of std::equal takes no end for Right and would
	// read past a shorter one.
	bool EqualsIgnoreCase(const std::string& Left, const std::string& Right)
	{
		return Left.size() == Right.size() &&
		       std::equal(Left.begin(), Left.end(), Right.begin(),
		                  [](char A, char B) { return std::tolower(A) == std::tolower(B); });
	}

	/**
	 * The value of Argument for a switch written with its '=' ("-abslog="), or an empty value for a
	 * switch without one ("-WriteFrames") that Argument is exactly; nothing when Argument is another switch.
	 */
	std::optional<std::string> SwitchValue(const std::string& Argument, const std::string& Switch)
	{
		// The last character of Switch picks the kind of match, so Switch must not be empty.
		if (Switch.back() != '=')
		{
			return EqualsIgnoreCase(Argument, Switch) ? std::optional<std::string>("") : std::nullopt;
		}
		if (Argument.size() < Switch.size() || !EqualsIgnoreCase(Argument.substr(0, Switch.size()), Switch))
		{
			return std::nullopt;
		}
		// For the switch "-abslog=", the argument "-ABSLOG=/tmp/x" gives "/tmp/x". A bare
		// "-abslog=" gives an empty value, which is still a match and differs from nullopt.
		return Argument.substr(Switch.size());
	}

	// Tests has_value and not the text, because a match may carry an empty value.
	bool IsAnyOf(const std::string& Argument, const char* const* Begin, const char* const* End)
	{
		return std::any_of(Begin, End, [&](const char* Switch) { return SwitchValue(Argument, Switch).has_value(); });
	}

	bool IsHelp(const std::string& Argument)
	{
		return EqualsIgnoreCase(Argument, "-help") || EqualsIgnoreCase(Argument, "--help") || Argument == "-?";
	}

	/** A node id names the node's folder under the launch folder: it must be one plain path component. */
	bool IsFolderName(const std::string& Id)
	{
		// An empty id or "." would name the launch folder itself, ".." would leave it, and a
		// separator would make a nested path.
		return !Id.empty() && Id != "." && Id != ".." &&
		       std::none_of(Id.begin(), Id.end(),
		                    [](char Char) { return Char == '/' || Char == '\\' || std::iscntrl(uint8(Char)); });
	}

	// The converted text lives in a temporary, so it is copied into the result before the
	// statement ends.
	std::string ToUtf8(const FString& Text)
	{
		return TCHAR_TO_UTF8(*Text);
	}

	FClusterLaunchPlan Failure(int ExitCode, const std::string& Error)
	{
		FClusterLaunchPlan Plan;
		Plan.Error = Error;
		Plan.ErrorExitCode = ExitCode;
		return Plan;
	}

	/** A node's id and its launch.switches, as the configuration gives them. */
	struct FConfiguredNode
	{
		std::string Id;
		std::vector<std::string> Switches;
	};

	/** Reads the nodes of the configuration, the controller first and the others by id; Error says what is wrong. */
	std::vector<FConfiguredNode> ReadNodes(const std::string& Path, std::string& Error)
	{
		// Error is written only on failure, and Make tells failure by its not being empty, so it
		// must come in empty.
		const std::string Prefix = "Invalid cluster configuration " + Path + ": ";
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, UTF8_TO_TCHAR(Path.c_str())))
		{
			Error = "Couldn't read the cluster configuration " + Path;
			return {};
		}
		TSharedPtr<FJsonObject> Root;
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
		if (!FJsonSerializer::Deserialize(Reader, Root) || !Root.IsValid())
		{
			Error = Prefix + "not a JSON object: " + ToUtf8(Reader->GetErrorMessage());
			return {};
		}
		const TSharedPtr<FJsonObject>* Display = nullptr;
		const TSharedPtr<FJsonObject>* Cluster = nullptr;
		const TSharedPtr<FJsonObject>* NodesObject = nullptr;
		// The chain stops at the first missing level, so a pointer is followed only once its
		// lookup has succeeded.
		if (!Root->TryGetObjectField(TEXT("nDisplay"), Display) ||
		    !(*Display)->TryGetObjectField(TEXT("cluster"), Cluster) ||
		    !(*Cluster)->TryGetObjectField(TEXT("nodes"), NodesObject) || (*NodesObject)->Values.Num() == 0)
		{
			Error = Prefix + "nDisplay.cluster.nodes: must be an object of one node or more";
			return {};
		}
		const TSharedPtr<FJsonObject>* Master = nullptr;
		FString ControllerId;
		if (!(*Cluster)->TryGetObjectField(TEXT("masterNode"), Master) ||
		    !(*Master)->TryGetStringField(TEXT("id"), ControllerId))
		{
			Error = Prefix + "nDisplay.cluster.masterNode.id: must be a string";
			return {};
		}

		std::vector<FConfiguredNode> Nodes;
		for (const auto& Pair : (*NodesObject)->Values)
		{
			FConfiguredNode Node{ToUtf8(Pair.Key), {}};
			const std::string Field = "nDisplay.cluster.nodes." + Node.Id;
			if (!IsFolderName(Node.Id))
			{
				Error = Prefix + Field +
				        ": a node id to launch must be usable as a folder name (no '/', '\\', '.' or "
				        "'..', no control characters)";
				return {};
			}
			// A node without a launch object is valid and simply gets no switches of its own.
			const TSharedPtr<FJsonObject> NodeObject =
			    Pair.Value.IsValid() && Pair.Value->Type == EJson::Object ? Pair.Value->AsObject() : nullptr;
			const TSharedPtr<FJsonValue> Launch =
			    NodeObject.IsValid() ? NodeObject->TryGetField(TEXT("launch")) : nullptr;
			if (Launch.IsValid())
			{
				const TSharedPtr<FJsonValue> Switches =
				    Launch->Type == EJson::Object ? Launch->AsObject()->TryGetField(TEXT("switches")) : nullptr;
				// Launch may leave out switches, which then reads as an empty array, but a value
				// of another type is refused.
				if (Launch->Type != EJson::Object || (Switches.IsValid() && Switches->Type != EJson::Array))
				{
					Error = Prefix + Field + ".launch: must be an object whose switches are an array of strings";
					return {};
				}
				for (const TSharedPtr<FJsonValue>& Value :
				     Switches.IsValid() ? Switches->AsArray() : TArray<TSharedPtr<FJsonValue>>())
				{
					// A value that is not a string becomes an empty one, so the single test below
					// refuses both cases.
					const std::string Switch =
					    Value.IsValid() && Value->Type == EJson::String ? ToUtf8(Value->AsString()) : std::string();
					if (Switch.empty())
					{
						Error = Prefix + Field + ".launch.switches: every switch must be a non-empty string";
						return {};
					}
					if (IsAnyOf(Switch, std::begin(PerNodeSwitches), std::end(PerNodeSwitches)) ||
					    IsAnyOf(Switch, std::begin(RefusedNodeSwitches), std::end(RefusedNodeSwitches)))
					{
						Error = Prefix + Field + ".launch.switches: '" + Switch + "' is set by the launcher";
						return {};
					}
					Node.Switches.push_back(Switch);
				}
			}
			Nodes.push_back(std::move(Node));
		}
		const std::string Controller = ToUtf8(ControllerId);
		// False sorts before true, so the controller's pair comes first and the rest follow by id:
		// nodes b, a, c with controller c become c, a, b. The result does not depend on the order
		// of the JSON map. Run starts nodes in this order and sends its stop signal to the first.
		std::sort(Nodes.begin(), Nodes.end(),
		          [&](const FConfiguredNode& Left, const FConfiguredNode& Right) {
			          return std::make_pair(Left.Id != Controller, Left.Id) <
			                 std::make_pair(Right.Id != Controller, Right.Id);
		          });
		// If no id matches the controller, another node is in front. There is at least one node,
		// since an empty object was refused above.
		if (Nodes.front().Id != Controller)
		{
			Error = Prefix + "nDisplay.cluster.masterNode.id: no node '" + Controller + "'";
			return {};
		}
		return Nodes;
	}
} // namespace

namespace ClusterLaunch
{
	// A help switch anywhere wins over a launch. "-dc_launch=" without a folder still counts as a
	// request, so that Make can report what is missing.
	bool IsRequested(const std::vector<std::string>& Arguments)
	{
		return std::none_of(Arguments.begin(), Arguments.end(), IsHelp) &&
		       std::any_of(Arguments.begin(), Arguments.end(),
		                   [](const std::string& Argument)
		                   { return SwitchValue(Argument, LaunchSwitch) || SwitchValue(Argument, BareLaunchSwitch); });
	}

	FClusterLaunchPlan Make(const std::vector<std::string>& Arguments, bool bNodeVariableSet)
	{
		std::string LaunchFolder;
		std::string ConfigPath;
		bool bWriteFrames = false;
		std::vector<std::string> Common;
		for (const std::string& Argument : Arguments)
		{
			if (const std::optional<std::string> Value = SwitchValue(Argument, LaunchSwitch))
			{
				// The last one wins, even when empty: "-dc_launch=a -dc_launch=" ends with no
				// folder and is refused below.
				LaunchFolder = *Value;
				continue;
			}
			if (SwitchValue(Argument, BareLaunchSwitch))
			{
				continue;
			}
			if (SwitchValue(Argument, "-PivoraOutput="))
			{
				return Failure(2, "-PivoraOutput= cannot be given with -dc_launch: every node writes its own library "
				                  "output folder, DIR/<node>/vantrix");
			}
			// There is no continue here: the switch also goes into Common, because each node needs
			// the configuration too. A relative path still works there, as nodes run in the
			// launcher's working directory.
			if (const std::optional<std::string> Value = SwitchValue(Argument, ConfigSwitch))
			{
				ConfigPath = *Value;
			}
			if (IsAnyOf(Argument, std::begin(PerNodeSwitches), std::end(PerNodeSwitches)))
			{
				// Either form turns frame writing on for every node. A folder given with it is
				// dropped, since each node writes to its own frames folder.
				bWriteFrames =
				    bWriteFrames || SwitchValue(Argument, "-WriteFrames=") || SwitchValue(Argument, "-WriteFrames");
				continue;
			}
			Common.push_back(Argument);
		}
		if (LaunchFolder.empty())
		{
			return Failure(2, "-dc_launch= needs a folder: -dc_launch=DIR");
		}
		if (ConfigPath.empty())
		{
			return Failure(2, "-dc_launch=DIR needs the cluster configuration: -dc_cfg=FILE");
		}

		std::string Error;
		const std::vector<FConfiguredNode> Nodes = ReadNodes(ConfigPath, Error);
		if (!Error.empty())
		{
			return Failure(1, Error);
		}
		// The paths passed to nodes are made absolute and tidied without looking at the disk.
		// Started from /work, "-dc_launch=runs/../out" gives /work/out, and node n1 gets
		// /work/out/n1.
		const std::filesystem::path Root = std::filesystem::absolute(LaunchFolder).lexically_normal();
		FClusterLaunchPlan Plan;
		for (const FConfiguredNode& Node : Nodes)
		{
			const std::filesystem::path Folder = Root / Node.Id;
			FNodeLaunch Launch{Node.Id, Folder.string(), Common, {{"PIVORA_OUTPUT", (Folder / "vantrix").string()}}};
			// The order is the shared arguments, then the node's own, then those set by the
			// launcher. ReadNodes has refused node switches that would clash with the last group.
			Launch.Arguments.insert(Launch.Arguments.end(), Node.Switches.begin(), Node.Switches.end());
			Launch.Arguments.push_back("-dc_node=" + Node.Id);
			Launch.Arguments.push_back("-abslog=" + (Folder / "pivora-host.log").string());
			if (bWriteFrames)
			{
				Launch.Arguments.push_back("-WriteFrames=" + (Folder / "frames").string());
			}
			// An entry here would replace the inherited variable when the node's environment is
			// built, so it is added only if the launcher has none.
			if (!bNodeVariableSet)
			{
				Launch.Environment.emplace_back("PIVORA_NODE", Node.Id);
			}
			Plan.Nodes.push_back(std::move(Launch));
		}
		return Plan;
	}
} // namespace ClusterLaunch
