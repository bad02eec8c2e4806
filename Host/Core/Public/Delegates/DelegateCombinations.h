// Stands in for the engine's DelegateCombinations.h: the DECLARE_DELEGATE*, DECLARE_MULTICAST_DELEGATE*,
// DECLARE_EVENT*, DECLARE_DYNAMIC_* macros (zero to eight parameters); events and dynamic delegates are multicast
// delegates with public Broadcast.
#pragma once

#include "Delegates/Delegate.h"

// The expansion ends in its own semicolon, so a call works with or without one after it; a second
// semicolon is just an empty declaration. The name is only an alias. Two calls with different
// names but the same signature yield one and the same type, so functions cannot be overloaded on
// the two names, and the name cannot be forward declared as a class.
#define DECLARE_DELEGATE(DelegateName) typedef TDelegate<void()> DelegateName;
// ReturnValueType comes first, ahead of the name. As a template argument, ReturnValueType() is
// read as a function type and not as a value-initialised object, because C++ prefers the type
// where both readings fit. With bool the argument is therefore bool(), a function that takes
// nothing and returns bool.
#define DECLARE_DELEGATE_RetVal(ReturnValueType, DelegateName) typedef TDelegate<ReturnValueType()> DelegateName;
// The signature is fixed to void because a broadcast may reach several bindings and has no single
// result to hand back. The multicast macros accordingly have no RetVal form at any parameter
// count.
#define DECLARE_MULTICAST_DELEGATE(DelegateName) typedef TMulticastDelegate<void()> DelegateName;
// Expands to exactly the type that DECLARE_MULTICAST_DELEGATE produces, so the macro adds no
// locking and the two aliases are interchangeable to the compiler. Whatever holds for calls from
// several threads is decided by TMulticastDelegate itself.
#define DECLARE_TS_MULTICAST_DELEGATE(DelegateName) typedef TMulticastDelegate<void()> DelegateName;
// Defines a real class instead of an alias, so two events with the same signature are still
// distinct types and EventName can be forward declared. The friend line lets OwningType reach
// protected members of the base through an event object; it does not open the base's private ones.
// Each backslash must be the last character on its line, and a // comment inside the body would
// swallow the rest of the definition, because lines are joined before comments are removed.
#define DECLARE_EVENT(OwningType, EventName)                                                                           \
	class EventName : public TMulticastDelegate<void()>                                                                \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	};
// Deriving from the template instantiates it right at the call, whereas a typedef waits until the
// complete type is needed. The template must therefore be defined by then, which is why
// Delegates/Delegate.h is included above. Base constructors that take arguments are not inherited,
// since the empty body has no using declaration for them.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName)                                                               \
	class DelegateName : public TDynamicMulticastDelegate<void()>                                                      \
	{                                                                                                                  \
	};
// OwningClass and DelegateVariable do not appear in the expansion. The result is the same kind of
// class as the non-sparse macro gives, and the delegate takes the same room in its owner. Because
// the two arguments are discarded, a misspelt owner or variable name goes unnoticed here.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE(DelegateName, OwningClass, DelegateVariable)                         \
	class DelegateName : public TDynamicMulticastDelegate<void()>                                                      \
	{                                                                                                                  \
	};
// The class gets its own identity: a function taking a reference to one such delegate does not
// accept another declared with the same signature, while a function taking a reference to the
// shared TDynamicDelegate<void()> base accepts both.
#define DECLARE_DYNAMIC_DELEGATE(DelegateName)                                                                         \
	class DelegateName : public TDynamicDelegate<void()>                                                               \
	{                                                                                                                  \
	};
// Return type first, then name, as in DECLARE_DELEGATE_RetVal. If the two are swapped, the return
// type lands where the class name belongs, which does not compile for a built-in type such as
// bool.
#define DECLARE_DYNAMIC_DELEGATE_RetVal(ReturnValueType, DelegateName)                                                 \
	class DelegateName : public TDynamicDelegate<ReturnValueType()>                                                    \
	{                                                                                                                  \
	};

// The parameter count is part of the macro's name because the preprocessor cannot choose between
// macros by argument count. A type with a bare comma upsets that count: with TMap<int32, float>
// the call has three arguments, the name and two halves of the type, where this macro takes two.
// Declaring an alias for such a type first avoids the split.
#define DECLARE_DELEGATE_OneParam(DelegateName, Param1Type) typedef TDelegate<void(Param1Type)> DelegateName;
// The first argument is what the binding returns and the third is what it receives: (bool, FCheck,
// int32) gives TDelegate<bool(int32)>. Passing void as the return type is valid too and yields the
// same type as DECLARE_DELEGATE_OneParam.
#define DECLARE_DELEGATE_RetVal_OneParam(ReturnValueType, DelegateName, Param1Type)                                    \
	typedef TDelegate<ReturnValueType(Param1Type)> DelegateName;
// Param1Type enters the signature as written, so const FString& stays a reference. A const on a
// by-value type is dropped by the function type itself, so const int32 and int32 lead to the same
// delegate type.
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type)                                                  \
	typedef TMulticastDelegate<void(Param1Type)> DelegateName;
// Keep this expansion equal to the one above. If only one of them changed, the two aliases would
// become different types, and code that passes one where the other is expected would stop
// compiling.
#define DECLARE_TS_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type)                                               \
	typedef TMulticastDelegate<void(Param1Type)> DelegateName;
// OwningType plays no part in the signature and appears only in the friend declaration. It has to
// name a class or struct directly, because friend class does not accept a typedef.
#define DECLARE_EVENT_OneParam(OwningType, EventName, Param1Type)                                                      \
	class EventName : public TMulticastDelegate<void(Param1Type)>                                                      \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	};
// The dynamic forms take the type and the parameter name as separate arguments, with a comma
// between them: (FOnHit, float, Damage) and not float Damage. Param1Name is dropped, so the base
// is TDynamicMulticastDelegate<void(float)> and the name serves only the reader of the call.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type, Param1Name)                              \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type)>                                            \
	{                                                                                                                  \
	};
// Of the five arguments, just the first and fourth reach the expansion. The argument list of the
// non-sparse form has three entries, so using it here leaves the call two short and the
// preprocessor rejects it.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_OneParam(DelegateName, OwningClass, DelegateVariable, Param1Type,    \
                                                           Param1Name)                                                 \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type)>                                            \
	{                                                                                                                  \
	};
// The type comes before the name. In the reverse order the parameter name would land in the
// signature where a type is expected, and the call would fail to compile unless that name happened
// to be a type as well.
#define DECLARE_DYNAMIC_DELEGATE_OneParam(DelegateName, Param1Type, Param1Name)                                        \
	class DelegateName : public TDynamicDelegate<void(Param1Type)>                                                     \
	{                                                                                                                  \
	};
// As an example, (bool, FCheck, int32, Slot) defines class FCheck deriving from
// TDynamicDelegate<bool(int32)>, and Slot disappears.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(ReturnValueType, DelegateName, Param1Type, Param1Name)                \
	class DelegateName : public TDynamicDelegate<ReturnValueType(Param1Type)>                                          \
	{                                                                                                                  \
	};

// The non-dynamic forms ask for types alone. A name written after a type, as in int32 Index, still
// compiles, because a function type may carry parameter names, and it does not change the
// resulting type.
#define DECLARE_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type)                                               \
	typedef TDelegate<void(Param1Type, Param2Type)> DelegateName;
// The order of the parameter types is part of the type: (bool, FCheck, int32, float) and (bool,
// FCheck, float, int32) name two unrelated delegates.
#define DECLARE_DELEGATE_RetVal_TwoParams(ReturnValueType, DelegateName, Param1Type, Param2Type)                       \
	typedef TDelegate<ReturnValueType(Param1Type, Param2Type)> DelegateName;
// At namespace scope, repeating the call with the same arguments is harmless, since a typedef may
// be redeclared as the same type. Inside a class the repetition is an error.
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type)                                     \
	typedef TMulticastDelegate<void(Param1Type, Param2Type)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type)                                  \
	typedef TMulticastDelegate<void(Param1Type, Param2Type)> DelegateName;
// The signature starts at the third argument, after the owner and the event name, so two
// parameters make a call of four arguments.
#define DECLARE_EVENT_TwoParams(OwningType, EventName, Param1Type, Param2Type)                                         \
	class EventName : public TMulticastDelegate<void(Param1Type, Param2Type)>                                          \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	};
// The argument count is 1 + 2N for N parameters, here five. Leaving out one parameter name gives
// four, which the preprocessor reports as a wrong number of arguments before the compiler looks at
// the types.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name)     \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type)>                                \
	{                                                                                                                  \
	};
// The two discarded arguments raise the count to 3 + 2N, which is seven here.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_TwoParams(DelegateName, OwningClass, DelegateVariable, Param1Type,   \
                                                            Param1Name, Param2Type, Param2Name)                        \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type)>                                \
	{                                                                                                                  \
	};
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name)               \
	class DelegateName : public TDynamicDelegate<void(Param1Type, Param2Type)>                                         \
	{                                                                                                                  \
	};
// The count is 2 + 2N, here six. (bool, FCanUse, int32, Slot, float, Weight) becomes class FCanUse
// on TDynamicDelegate<bool(int32, float)>; Slot and Weight are dropped.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type,   \
                                                  Param2Name)                                                          \
	class DelegateName : public TDynamicDelegate<ReturnValueType(Param1Type, Param2Type)>                              \
	{                                                                                                                  \
	};

// For the alias itself the parameter types only need to be declared. A forward-declared class is
// enough, even by value, because naming a function type does not require complete parameter types;
// the definition is needed later, where the delegate's use calls for it.
#define DECLARE_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type)                                 \
	typedef TDelegate<void(Param1Type, Param2Type, Param3Type)> DelegateName;
// ReturnValueType is pasted directly in front of the opening parenthesis, so it must be a type
// that can stand there as plain text. A raw function pointer type cannot, and needs an alias
// first. Arrays and functions are not valid return types in C++ at all.
#define DECLARE_DELEGATE_RetVal_ThreeParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type)         \
	typedef TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type)> DelegateName;
// A function type turns array parameters into pointers, so int32[4] enters the signature as int32*
// and loses its length. Passing a reference to an alias of the array type keeps it.
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type)                       \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type)                    \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type)> DelegateName;
// An unqualified OwningType that has not been declared is taken as a new class in the nearest
// enclosing namespace, so a misspelt owner compiles and the friendship goes to a class that is not
// the owner. When the call stands inside the owner's body, the owner's own name is found there.
#define DECLARE_EVENT_ThreeParams(OwningType, EventName, Param1Type, Param2Type, Param3Type)                           \
	class EventName : public TMulticastDelegate<void(Param1Type, Param2Type, Param3Type)>                              \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	};
// The types are the second, fourth and sixth arguments, and the dropped names sit after each of
// them.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name,   \
                                                       Param3Type, Param3Name)                                         \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type)>                    \
	{                                                                                                                  \
	};
// The owner and variable push the types to the fourth, sixth and eighth places. Converting a call
// from the non-sparse form means inserting those two right after DelegateName, not at the end.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_ThreeParams(DelegateName, OwningClass, DelegateVariable, Param1Type, \
                                                              Param1Name, Param2Type, Param2Name, Param3Type,          \
                                                              Param3Name)                                              \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type)>                    \
	{                                                                                                                  \
	};
// Since the names are discarded, nothing here checks them: two parameters given the same name
// still compile.
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, \
                                             Param3Name)                                                               \
	class DelegateName : public TDynamicDelegate<void(Param1Type, Param2Type, Param3Type)>                             \
	{                                                                                                                  \
	};
// The return type is the first argument, and the parameter types are the third, fifth and seventh.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_ThreeParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, \
                                                    Param2Name, Param3Type, Param3Name)                                \
	class DelegateName : public TDynamicDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type)>                  \
	{                                                                                                                  \
	};

// The whole expansion counts as standing on the line of the call, so a mistake in an argument,
// such as an undeclared type, is reported at the call; some compilers add a note that points into
// this definition.
#define DECLARE_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)                      \
	typedef TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)> DelegateName;
#define DECLARE_DELEGATE_RetVal_FourParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,          \
                                           Param4Type)                                                                 \
	typedef TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type)> DelegateName;
// A macro body is plain text until it is used, so a typing error in one parameter count stays
// unnoticed as long as no code calls that macro. After an edit that runs through the groups,
// compile at least one call for each count that was touched.
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)            \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)         \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)> DelegateName;
// The word public matters: a class inherits privately by default, and without it code outside the
// event could not call the members that come from TMulticastDelegate.
#define DECLARE_EVENT_FourParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type)                \
	class EventName : public TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)>                  \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	};
// Giving an existing delegate one more parameter takes two changes at the call: another type and
// name pair, and the next suffix. Going from four to five parameters raises the arguments from
// nine to eleven.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name,    \
                                                      Param3Type, Param3Name, Param4Type, Param4Name)                  \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)>        \
	{                                                                                                                  \
	};
// Eleven arguments here become the same class as the nine of the non-sparse form, so switching a
// delegate between the two forms changes the call and leaves its type's base and size alone.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_FourParams(DelegateName, OwningClass, DelegateVariable, Param1Type,  \
                                                             Param1Name, Param2Type, Param2Name, Param3Type,           \
                                                             Param3Name, Param4Type, Param4Name)                       \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)>        \
	{                                                                                                                  \
	};
#define DECLARE_DYNAMIC_DELEGATE_FourParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type,  \
                                            Param3Name, Param4Type, Param4Name)                                        \
	class DelegateName : public TDynamicDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)>                 \
	{                                                                                                                  \
	};
// Ten arguments, five of which shape the base: the return type and the four parameter types.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FourParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type,  \
                                                   Param2Name, Param3Type, Param3Name, Param4Type, Param4Name)         \
	class DelegateName : public TDynamicDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type)>      \
	{                                                                                                                  \
	};

// Macros ignore namespaces and classes, so these names are taken throughout each source file that
// includes this header. Another header that defines the same name with different text causes a
// conflicting redefinition, which compilers diagnose.
#define DECLARE_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)          \
	typedef TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)> DelegateName;
// Arguments are pasted unchanged, so inside a class template a nested type that depends on a
// template parameter has to bring its own typename, as in typename T::FKey.
#define DECLARE_DELEGATE_RetVal_FiveParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,          \
                                           Param4Type, Param5Type)                                                     \
	typedef TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)> DelegateName;
// The alias lands in the scope of the call and takes that scope's access. Declared in a private
// section, it cannot be named from outside, though outside code can still handle such an object
// through auto or template deduction.
#define DECLARE_MULTICAST_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,            \
                                              Param5Type)                                                              \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,         \
                                                 Param5Type)                                                           \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)> DelegateName;
// An event object can be passed by reference to code that takes TMulticastDelegate with the same
// five types. The opposite direction has no implicit conversion, so a plain multicast delegate
// does not pass as an EventName.
#define DECLARE_EVENT_FiveParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)    \
	class EventName : public TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)>      \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name,    \
                                                      Param3Type, Param3Name, Param4Type, Param4Name, Param5Type,      \
                                                      Param5Name)                                                      \
	class DelegateName                                                                                                 \
	    : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)>           \
	{                                                                                                                  \
	};
// The parameter list may begin on the following line, but the opening parenthesis must touch the
// macro's name. With a space before it, the preprocessor would define a macro without parameters
// whose text starts with that parenthesis.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_FiveParams(                                                          \
    DelegateName, OwningClass, DelegateVariable, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type,           \
    Param3Name, Param4Type, Param4Name, Param5Type, Param5Name)                                                        \
	class DelegateName                                                                                                 \
	    : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)>           \
	{                                                                                                                  \
	};
// The class has its own implicit copy assignment, which hides the assignment operators of
// TDynamicDelegate. If the base offers assignment from another type, it is not found through
// DelegateName without a using declaration.
#define DECLARE_DYNAMIC_DELEGATE_FiveParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type,  \
                                            Param3Name, Param4Type, Param4Name, Param5Type, Param5Name)                \
	class DelegateName : public TDynamicDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)>     \
	{                                                                                                                  \
	};
// Twelve arguments, with the parameter types at the odd positions from the third to the eleventh.
// The base clause sits on its own line purely for width.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FiveParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type,  \
                                                   Param2Name, Param3Type, Param3Name, Param4Type, Param4Name,         \
                                                   Param5Type, Param5Name)                                             \
	class DelegateName                                                                                                 \
	    : public TDynamicDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)>         \
	{                                                                                                                  \
	};

// The argument count catches a forgotten type, but not two types given in the wrong order. Such a
// swap is still a valid signature and shows up, if at all, where the delegate is bound or called.
#define DECLARE_DELEGATE_SixParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,           \
                                   Param6Type)                                                                         \
	typedef TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)> DelegateName;
#define DECLARE_DELEGATE_RetVal_SixParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,           \
                                          Param4Type, Param5Type, Param6Type)                                          \
	typedef TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)>         \
	    DelegateName;
// Commas are counted before arguments are expanded, so an object-like macro that stands for a type
// with a comma passes here as one argument. Sent through a wrapper macro, it is expanded first and
// then split when the result is scanned again.
#define DECLARE_MULTICAST_DELEGATE_SixParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, \
                                             Param6Type)                                                               \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)>           \
	    DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_SixParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,          \
                                                Param5Type, Param6Type)                                                \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)>           \
	    DelegateName;
// Eight arguments: the owner, the event name and six types. The friend declaration is the only
// place where the owner shows up, so moving an event to another class means updating that first
// argument as well.
#define DECLARE_EVENT_SixParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,     \
                                Param6Type)                                                                            \
	class EventName                                                                                                    \
	    : public TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)>      \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name,     \
                                                     Param3Type, Param3Name, Param4Type, Param4Name, Param5Type,       \
                                                     Param5Name, Param6Type, Param6Name)                               \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type,         \
	                                                           Param5Type, Param6Type)>                                \
	{                                                                                                                  \
	};
// The longer argument lists make it easy to drop one half of a pair. Six parameters need fifteen
// arguments here, three leading ones and twelve for the pairs, so an even number points to a
// missing type or name.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_SixParams(                                                           \
    DelegateName, OwningClass, DelegateVariable, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type,           \
    Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name)                                \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type,         \
	                                                           Param5Type, Param6Type)>                                \
	{                                                                                                                  \
	};
// No data member or virtual function is added to the base, so an object carries just the state of
// TDynamicDelegate, and copying it into a base object loses none of it.
#define DECLARE_DYNAMIC_DELEGATE_SixParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type,   \
                                           Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type,     \
                                           Param6Name)                                                                 \
	class DelegateName                                                                                                 \
	    : public TDynamicDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)>        \
	{                                                                                                                  \
	};
// Six pairs after the return type and the name give fourteen arguments.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SixParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type,   \
                                                  Param2Name, Param3Type, Param3Name, Param4Type, Param4Name,          \
                                                  Param5Type, Param5Name, Param6Type, Param6Name)                      \
	class DelegateName : public TDynamicDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type,       \
	                                                             Param5Type, Param6Type)>                              \
	{                                                                                                                  \
	};

#define DECLARE_DELEGATE_SevenParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,         \
                                     Param6Type, Param7Type)                                                           \
	typedef TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)>        \
	    DelegateName;
// Default values cannot be given in these lists. Writing int32 Count = 0 as an argument would put
// a default argument inside a type, which C++ does not allow.
#define DECLARE_DELEGATE_RetVal_SevenParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,         \
                                            Param4Type, Param5Type, Param6Type, Param7Type)                            \
	typedef TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type,          \
	                                  Param7Type)>                                                                     \
	    DelegateName;
// Seven types and the name, eight arguments in all. The line breaks within the signature mean
// nothing to the compiler; the declared name simply has to come last, as in a typedef written by
// hand.
#define DECLARE_MULTICAST_DELEGATE_SevenParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,           \
                                               Param5Type, Param6Type, Param7Type)                                     \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type,            \
	                                Param7Type)>                                                                       \
	    DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_SevenParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,        \
                                                  Param5Type, Param6Type, Param7Type)                                  \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type,            \
	                                Param7Type)>                                                                       \
	    DelegateName;
// The owner is befriended by this class alone. Classes derived from the owner do not gain that
// access, since friendship is not inherited.
#define DECLARE_EVENT_SevenParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,   \
                                  Param6Type, Param7Type)                                                              \
	class EventName : public TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,       \
	                                                 Param6Type, Param7Type)>                                          \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name,   \
                                                       Param3Type, Param3Name, Param4Type, Param4Name, Param5Type,     \
                                                       Param5Name, Param6Type, Param6Name, Param7Type, Param7Name)     \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type,         \
	                                                           Param5Type, Param6Type, Param7Type)>                    \
	{                                                                                                                  \
	};
// Seventeen arguments, against fifteen for the non-sparse form with the same seven parameters.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_SevenParams(                                                         \
    DelegateName, OwningClass, DelegateVariable, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type,           \
    Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name)        \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type,         \
	                                                           Param5Type, Param6Type, Param7Type)>                    \
	{                                                                                                                  \
	};
#define DECLARE_DYNAMIC_DELEGATE_SevenParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, \
                                             Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type,   \
                                             Param6Name, Param7Type, Param7Name)                                       \
	class DelegateName : public TDynamicDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,      \
	                                                  Param6Type, Param7Type)>                                         \
	{                                                                                                                  \
	};
// Sixteen arguments, of which the return type and the seven parameter types form the signature.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SevenParams(                                                                   \
    ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, \
    Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name)                                \
	class DelegateName : public TDynamicDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type,       \
	                                                             Param5Type, Param6Type, Param7Type)>                  \
	{                                                                                                                  \
	};

// Eight is the highest count on offer. A ninth value has to travel in a struct or similar, or a
// new group is needed, and then it should contain the same nine forms as the other groups so that
// callers can change the suffix without losing a kind of delegate.
#define DECLARE_DELEGATE_EightParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,         \
                                     Param6Type, Param7Type, Param8Type)                                               \
	typedef TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type,         \
	                       Param8Type)>                                                                                \
	    DelegateName;
#define DECLARE_DELEGATE_RetVal_EightParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,         \
                                            Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)                \
	typedef TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type,          \
	                                  Param7Type, Param8Type)>                                                         \
	    DelegateName;
#define DECLARE_MULTICAST_DELEGATE_EightParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,           \
                                               Param5Type, Param6Type, Param7Type, Param8Type)                         \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type,            \
	                                Param7Type, Param8Type)>                                                           \
	    DelegateName;
// Nine arguments, the same as for DECLARE_MULTICAST_DELEGATE_EightParams, so a call can move
// between the two by changing the macro's name alone.
#define DECLARE_TS_MULTICAST_DELEGATE_EightParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,        \
                                                  Param5Type, Param6Type, Param7Type, Param8Type)                      \
	typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type,            \
	                                Param7Type, Param8Type)>                                                           \
	    DelegateName;
// Takes ten arguments: two names followed by eight types.
#define DECLARE_EVENT_EightParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,   \
                                  Param6Type, Param7Type, Param8Type)                                                  \
	class EventName : public TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,       \
	                                                 Param6Type, Param7Type, Param8Type)>                              \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(                                                                \
    DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name,      \
    Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name, Param8Type, Param8Name)                    \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type,         \
	                                                           Param5Type, Param6Type, Param7Type, Param8Type)>        \
	{                                                                                                                  \
	};
// The longest call in the set, with nineteen arguments: three leading names and eight pairs. Only
// DelegateName and the eight types are used.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_EightParams(                                                         \
    DelegateName, OwningClass, DelegateVariable, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type,           \
    Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name,        \
    Param8Type, Param8Name)                                                                                            \
	class DelegateName : public TDynamicMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type,         \
	                                                           Param5Type, Param6Type, Param7Type, Param8Type)>        \
	{                                                                                                                  \
	};
#define DECLARE_DYNAMIC_DELEGATE_EightParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, \
                                             Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type,   \
                                             Param6Name, Param7Type, Param7Name, Param8Type, Param8Name)               \
	class DelegateName : public TDynamicDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,      \
	                                                  Param6Type, Param7Type, Param8Type)>                             \
	{                                                                                                                  \
	};
// Eighteen arguments. The types fill the odd positions from the third to the seventeenth, after
// the return type in the first.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_EightParams(                                                                   \
    ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, \
    Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name, Param8Type, Param8Name)        \
	class DelegateName : public TDynamicDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type,       \
	                                                             Param5Type, Param6Type, Param7Type, Param8Type)>      \
	{                                                                                                                  \
	};

// Takes no parameter types and needs no variant per count, because the signature comes with
// BaseTypeEvent. That base must be a complete class at the call. Friendship is not inherited, so
// the new owner is named again here. The result converts implicitly to a reference to
// BaseTypeEvent, so functions that accept the base event accept this one too. EventName may repeat
// the base event's name when nested in a derived class, where it hides the inherited name;
// BaseTypeEvent should then be qualified, as in FBase::FChanged.
#define DECLARE_DERIVED_EVENT(OwningType, BaseTypeEvent, EventName)                                                    \
	class EventName : public BaseTypeEvent                                                                             \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	};
