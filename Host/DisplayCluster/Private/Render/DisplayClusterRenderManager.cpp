#include "Render/DisplayClusterRenderManager.h"

#include "DisplayClusterLog.h"

bool FDisplayClusterRenderManager::RegisterProjectionPolicyFactory(
    const FString& ProjectionType, const TSharedPtr<IDisplayClusterProjectionPolicyFactory>& Factory)
{
	if (!Factory.IsValid())
	{
		UE_LOG(LogDisplayClusterRender, Warning, TEXT("Projection policy factory for <%s> is empty"), *ProjectionType);
		return false;
	}
	const FString Key = ProjectionType.ToLower();
	if (ProjectionPolicyFactories.Contains(Key))
	{
		UE_LOG(LogDisplayClusterRender, Warning, TEXT("A projection policy factory for <%s> is already registered"),
		       *ProjectionType);
		return false;
	}
	ProjectionPolicyFactories.Add(Key, Factory);
	UE_LOG(LogDisplayClusterRender, Log, TEXT("Registered projection policy factory for <%s>"), *ProjectionType);
	return true;
}

bool FDisplayClusterRenderManager::UnregisterProjectionPolicyFactory(const FString& ProjectionType)
{
	if (ProjectionPolicyFactories.Remove(ProjectionType.ToLower()) == 0)
	{
		UE_LOG(LogDisplayClusterRender, Warning, TEXT("No projection policy factory for <%s> is registered"),
		       *ProjectionType);
		return false;
	}
	UE_LOG(LogDisplayClusterRender, Log, TEXT("Unregistered projection policy factory for <%s>"), *ProjectionType);
	return true;
}

TSharedPtr<IDisplayClusterProjectionPolicyFactory>
FDisplayClusterRenderManager::GetProjectionPolicyFactory(const FString& ProjectionType)
{
	const TSharedPtr<IDisplayClusterProjectionPolicyFactory>* Found =
	    ProjectionPolicyFactories.Find(ProjectionType.ToLower());
	return Found ? *Found : TSharedPtr<IDisplayClusterProjectionPolicyFactory>();
}

void FDisplayClusterRenderManager::GetRegisteredProjectionPolicies(TArray<FString>& OutPolicyIDs) const
{
	OutPolicyIDs.Reset();
	for (const TPair<FString, TSharedPtr<IDisplayClusterProjectionPolicyFactory>>& Entry : ProjectionPolicyFactories)
	{
		OutPolicyIDs.Add(Entry.Key);
	}
}
