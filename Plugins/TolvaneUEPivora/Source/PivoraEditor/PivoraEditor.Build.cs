// Build rules of the editor module PivoraEditor.

using UnrealBuildTool;

public class PivoraEditor : ModuleRules
{
	public PivoraEditor(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
			"Pivora",
			"UnrealEd",
			"Slate",
			"SlateCore",
			"EditorStyle",
			"PropertyEditor",
			"Settings",
			"AssetRegistry",
			"Projects",
			"DisplayCluster",
		});
	}
}
