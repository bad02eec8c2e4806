// Build rules of the runtime module Pivora.

using UnrealBuildTool;

public class Pivora : ModuleRules
{
	public Pivora(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
			"DisplayCluster",
			"TimeManagement",
		});

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"Projects",
			"Json",
			"UMG",
			"Slate",
			"SlateCore",
			"RHI",
			"RenderCore",
			"Renderer",
			"D3D11RHI",
			"D3D12RHI",
		});

		AddEngineThirdPartyPrivateStaticDependencies(Target, "DX11", "DX12");
	}
}
