// Stands in for the engine's intrusive reference counting: TRefCountPtr holds any object with AddRef and Release (the
// RHI's resources, and COM-style native interfaces).
#pragma once

#include <utility>

/** A counted reference to an object that counts its own references. */
template <typename ReferencedType> class TRefCountPtr
{
public:
	TRefCountPtr() = default;
	TRefCountPtr(ReferencedType* InReference, bool bAddRef = true) : Reference(InReference)
	{
		if (Reference && bAddRef)
		{
			Reference->AddRef();
		}
	}
	TRefCountPtr(const TRefCountPtr& Other) : TRefCountPtr(Other.Reference) {}
	template <typename OtherType>
	TRefCountPtr(const TRefCountPtr<OtherType>& Other) : TRefCountPtr(Other.GetReference())
	{
	}
	TRefCountPtr(TRefCountPtr&& Other) noexcept : Reference(std::exchange(Other.Reference, nullptr)) {}
	~TRefCountPtr()
	{
		if (Reference)
		{
			Reference->Release();
		}
	}

	TRefCountPtr& operator=(ReferencedType* InReference)
	{
		TRefCountPtr Held(InReference);
		std::swap(Reference, Held.Reference);
		return *this;
	}
	TRefCountPtr& operator=(const TRefCountPtr& Other) { return *this = Other.Reference; }
	TRefCountPtr& operator=(TRefCountPtr&& Other) noexcept
	{
		if (this != &Other)
		{
			TRefCountPtr Held(std::move(Other));
			std::swap(Reference, Held.Reference);
		}
		return *this;
	}

	ReferencedType* operator->() const { return Reference; }
	operator ReferencedType*() const { return Reference; }
	ReferencedType* GetReference() const { return Reference; }
	bool IsValid() const { return Reference != nullptr; }
	void SafeRelease() { *this = nullptr; }

	/** The address of the held pointer, emptied first, for functions that hand out a new reference. */
	ReferencedType** GetInitReference()
	{
		SafeRelease();
		return &Reference;
	}

private:
	ReferencedType* Reference = nullptr;
};
