/*
 * Decides whether a named Direct3D 12 call is to fail by looking the name up in an environment
 * variable, then in a file.
 */
#include "D3D/D3D12FaultInjection.h"

#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Windows/WindowsMachine.h"

#include <cstdlib>

namespace
{
	bool ListNames(const FString& List, const FString& Name)
	{
		TArray<FString> Names;
		// Splits at commas and white space, so "CreateFence, SetName" and one name per line both
		// parse.
		List.ParseIntoArrayWS(Names, TEXT(","));
		return Names.Contains(Name);
	}
} // namespace

bool ShouldInjectD3D12Fault(const TCHAR* CallName)
{
	const FString Name(CallName);
	if (const char* Variable = std::getenv("PIVORA_D3D12_FAIL"))
	{
		if (ListNames(FString(Variable), Name))
		{
			return true;
		}
	}
	FString Faults;
	const FString File = FPaths::Combine(FWindowsMachine::GetRootDirectory(), TEXT("D3D12Faults.txt"));
	return FPaths::FileExists(File) && FFileHelper::LoadFileToString(Faults, *File) && ListNames(Faults, Name);
}
