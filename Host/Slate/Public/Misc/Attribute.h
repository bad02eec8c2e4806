// Stands in for the engine's TAttribute: a widget argument that is either a value or a getter called whenever the
// widget reads it. A getter whose object has gone keeps answering the last value it gave.
#pragma once

#include "CoreMinimal.h"

#include <utility>

template <typename ObjectType> class TAttribute
{
public:
	typedef TDelegate<ObjectType()> FGetter;

	TAttribute() = default;

	template <typename OtherType>
	TAttribute(const OtherType& InInitialValue) requires std::is_constructible_v<ObjectType, const OtherType&>
	    : Value(InInitialValue), bIsSet(true)
	{
	}

	TAttribute(ObjectType&& InInitialValue) : Value(MoveTemp(InInitialValue)), bIsSet(true) {}

	static TAttribute Create(const FGetter& InGetter)
	{
		TAttribute Attribute;
		Attribute.Bind(InGetter);
		return Attribute;
	}

	template <typename FunctorType> static TAttribute CreateLambda(FunctorType&& Functor)
	{
		return Create(FGetter::CreateLambda(std::forward<FunctorType>(Functor)));
	}

	/** The value; for a bound attribute, what the getter gives now. */
	const ObjectType& Get() const
	{
		if (Getter.IsBound())
		{
			Value = Getter.Execute();
		}
		return Value;
	}

	const ObjectType& Get(const ObjectType& DefaultValue) const { return bIsSet ? Get() : DefaultValue; }

	/** Makes the attribute a plain value again. */
	void Set(const ObjectType& InNewValue)
	{
		Getter.Unbind();
		Value = InNewValue;
		bIsSet = true;
	}

	void Bind(const FGetter& InGetter)
	{
		bIsSet = true;
		Getter = InGetter;
	}

	bool IsSet() const { return bIsSet; }
	bool IsBound() const { return Getter.IsBound(); }
	const FGetter& GetBinding() const { return Getter; }

	bool IdenticalTo(const TAttribute& Other) const
	{
		return IsBound() ? Getter == Other.Getter : !Other.IsBound() && Value == Other.Value;
	}

private:
	mutable ObjectType Value = ObjectType();
	bool bIsSet = false;
	FGetter Getter;
};
