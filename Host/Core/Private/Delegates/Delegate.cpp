/*
 * Issues delegate handle ids from one atomic counter and cuts method names out of source text.
 */
#include "Delegates/Delegate.h"

#include <atomic>

uint64 FDelegateHandle::GenerateNewID()
{
	static std::atomic<uint64> NextID{1};
	return NextID.fetch_add(1);
}

namespace DelegateDetail
{
	// "&FFoo::Bar" gives "Bar"; without "::", "&Bar" also gives "Bar".
	FName FunctionNameFromText(const TCHAR* Text)
	{
		const FString Full(Text);
		const int32 Separator = Full.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		FString Name = Separator == INDEX_NONE ? Full : Full.Mid(Separator + 2);
		Name.RemoveFromStart(TEXT("&"));
		return FName(*Name.TrimStartAndEnd());
	}
} // namespace DelegateDetail
