// Stands in for the engine's Templates/Casts.h: checked and unchecked downcasts of objects by their reflected class.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/WeakObjectPtrTemplates.h"

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogCasts, Log, All);

enum class ECastCheckedType : uint8
{
	NullAllowed,
	NullChecked
};

// Logs the engine's cast failure message, "Cast of <From> to <To> failed", at Error.
COREUOBJECT_API void CastLogError(const TCHAR* FromType, const TCHAR* ToType);
// The same message as a fatal error (CastChecked).
[[noreturn]] COREUOBJECT_API void CastFatalError(const TCHAR* FromType, const TCHAR* ToType);

template <class To, class From> FORCEINLINE To* Cast(From* Src)
{
	return (Src && ((const UObject*)Src)->IsA(To::StaticClass())) ? (To*)Src : nullptr;
}
template <class To, class From> FORCEINLINE const To* Cast(const From* Src)
{
	return (Src && ((const UObject*)Src)->IsA(To::StaticClass())) ? (const To*)Src : nullptr;
}
template <class To, class From> FORCEINLINE To* Cast(const TWeakObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}
template <class To, class From> FORCEINLINE To* ExactCast(From* Src)
{
	return (Src && ((const UObject*)Src)->GetClass() == To::StaticClass()) ? (To*)Src : nullptr;
}

// Cast<To>, logging "Cast of <object full name> to <class name> failed" (or "Cast of nullptr to ...") when
// the object is not a To; returns null then.
template <class To, class From> To* CastLogError(From* Src)
{
	if (To* Result = Cast<To>(Src))
	{
		return Result;
	}
	CastLogError(Src ? *((const UObject*)Src)->GetFullName() : TEXT("nullptr"), *To::StaticClass()->GetName());
	return nullptr;
}

// Cast<To> that is a fatal error with the engine's message when the object is not a To (and, with
// NullChecked, when it is null).
template <class To, class From> To* CastChecked(From* Src, ECastCheckedType CheckType = ECastCheckedType::NullChecked)
{
	if (!Src)
	{
		if (CheckType == ECastCheckedType::NullChecked)
		{
			CastFatalError(TEXT("nullptr"), *To::StaticClass()->GetName());
		}
		return nullptr;
	}
	To* Result = Cast<To>(Src);
	if (!Result)
	{
		CastFatalError(*((const UObject*)Src)->GetFullName(), *To::StaticClass()->GetName());
	}
	return Result;
}
