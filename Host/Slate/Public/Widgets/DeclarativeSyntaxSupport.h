// Stands in for Slate's declarative syntax: SNew and SAssignNew, the argument blocks (SLATE_BEGIN_ARGS ...
// SLATE_END_ARGS) and their attribute, argument, event and slot declarations, written as the engine writes them:
//   SNew(SHorizontalBox) + SHorizontalBox::Slot().AutoWidth()[ SNew(STextBlock).Text(...) ]
// A widget is made shared, then its arguments are gathered, then Construct(Args, RequiredArgs...) runs.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

#include <tuple>
#include <type_traits>
#include <utility>

/** The arguments every widget takes. */
template <typename WidgetType> struct TSlateBaseNamedArgs
{
	// Names the widget's own argument block, which derives from this template. FArguments is still
	// incomplete when this base is instantiated, so the class body can only use it through
	// references; the member bodies that need the full type are instantiated later.
	typedef typename WidgetType::FArguments WidgetArgsType;

	// Downcasts to the derived block, which holds only because FArguments inherits from this
	// template for its own WidgetType. Each setter returns this result, so a chain can go from a
	// common argument to one the widget declares itself, as in .IsEnabled(false).Padding(4.0f).
	WidgetArgsType& Me() { return *static_cast<WidgetArgsType*>(this); }

	WidgetArgsType& ToolTipText(const TAttribute<FText>& InToolTipText)
	{
		// Later calls overwrite earlier ones, so the last value in a chain is the one handed to
		// SWidgetConstruct.
		_ToolTipText = InToolTipText;
		return Me();
	}
	// Taking a TAttribute lets the same setter accept a plain bool, through implicit conversion,
	// or an attribute bound to a getter.
	WidgetArgsType& IsEnabled(const TAttribute<bool>& InIsEnabled)
	{
		_IsEnabled = InIsEnabled;
		return Me();
	}
	WidgetArgsType& Visibility(const TAttribute<EVisibility>& InVisibility)
	{
		_Visibility = InVisibility;
		return Me();
	}
	// Stores the functor as a getter instead of calling it here, so whatever it captures by
	// reference or raw pointer must stay alive for as long as the attribute can be read.
	template <typename FunctorType> WidgetArgsType& Visibility_Lambda(FunctorType&& Functor)
	{
		_Visibility = TAttribute<EVisibility>::CreateLambda(std::forward<FunctorType>(Functor));
		return Me();
	}
	// A tag is a plain name and not an attribute, so it is fixed once the arguments are gathered
	// and cannot follow a getter.
	WidgetArgsType& Tag(FName InTag)
	{
		_Tag = InTag;
		return Me();
	}

	TAttribute<FText> _ToolTipText;
	// The initial values here and for visibility apply when a declaration does not mention them,
	// so a widget starts enabled and visible. The tooltip attribute and the tag have no such
	// explicit value.
	TAttribute<bool> _IsEnabled = true;
	TAttribute<EVisibility> _Visibility = EVisibility::Visible;
	FName _Tag;
};

/** The content of a widget's default slot while its arguments are gathered. */
struct TAlwaysValidWidget
{
	// A TSharedRef cannot be null, so an unfilled slot holds the shared null widget. Construct can
	// therefore pass Widget on without a null check, as SComboBox does with its Content.
	TAlwaysValidWidget() : Widget(SNullWidget::NullWidget) {}
	TSharedRef<SWidget> Widget;
};

/** What SLATE_NAMED_SLOT and SLATE_DEFAULT_SLOT give: Content()[ Widget ]. */
template <class DeclarationType> struct NamedSlotProperty
{
	// Keeps references to the argument block and to its slot storage, not copies, so this object
	// must not outlive the block. It is meant to be used at once, inside the declaration
	// expression that made it.
	NamedSlotProperty(DeclarationType& InOwnerDeclaration, TAlwaysValidWidget& InSlotContent)
	    : OwnerDeclaration(InOwnerDeclaration), SlotContent(InSlotContent)
	{
	}

	// Writes the child straight into the argument block's slot and returns the block, so
	// .Content()[ Child ].HAlign(HAlign_Left) keeps chaining. Filling the same slot twice leaves
	// only the second child.
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild)
	{
		SlotContent.Widget = InChild;
		return OwnerDeclaration;
	}

	DeclarationType& OwnerDeclaration;
	TAlwaysValidWidget& SlotContent;
};

// Ends at an unfinished constructor on purpose: the text after the macro supplies the initialiser
// list and the body, as in SLATE_BEGIN_ARGS(SBox) : _HAlign(HAlign_Fill) {}. The local typedef is
// needed for widgets that are templates, such as SComboBox, because there the base depends on a
// template parameter and its WidgetArgsType is not found by plain lookup. The setters write
// this->Me() for the same reason. The macro also leaves the widget class in its public section.
#define SLATE_BEGIN_ARGS(WidgetType)                                                                                   \
public:                                                                                                                \
	struct FArguments : public TSlateBaseNamedArgs<WidgetType>                                                         \
	{                                                                                                                  \
		typedef FArguments WidgetArgsType;                                                                             \
		FArguments()

// Closes the struct that SLATE_BEGIN_ARGS opened and supplies its semicolon, so the two macros
// must be used as a pair and the use needs no semicolon after it.
#define SLATE_END_ARGS()                                                                                               \
	}                                                                                                                  \
	;

// The ways a delegate can be bound in an argument block: by value, lambda, static function, raw pointer, shared
// object (also through "this" of a shared object) and engine object.
#define SLATE_PRIVATE_BINDINGS(DelegateType, Name, Assign)                                                             \
	template <typename FunctorType, typename... VarTypes>                                                              \
	WidgetArgsType& Name##_Lambda(FunctorType&& Functor, VarTypes... Vars)                                             \
	{                                                                                                                  \
		Assign(DelegateType::CreateLambda(std::forward<FunctorType>(Functor), Vars...));                               \
		return this->Me();                                                                                             \
	}                                                                                                                  \
	template <typename FunctionType, typename... VarTypes>                                                             \
	WidgetArgsType& Name##_Static(FunctionType Function, VarTypes... Vars)                                             \
	{                                                                                                                  \
		Assign(DelegateType::CreateStatic(Function, Vars...));                                                         \
		return this->Me();                                                                                             \
	}                                                                                                                  \
	template <typename UserClass, typename MethodType, typename... VarTypes>                                           \
	WidgetArgsType& Name##_Raw(UserClass* Object, MethodType Method, VarTypes... Vars)                                 \
	{                                                                                                                  \
		Assign(DelegateType::CreateRaw(Object, Method, Vars...));                                                      \
		return this->Me();                                                                                             \
	}                                                                                                                  \
	template <typename UserClass, typename MethodType, typename... VarTypes>                                           \
	WidgetArgsType& Name##_UObject(UserClass* Object, MethodType Method, VarTypes... Vars)                             \
	{                                                                                                                  \
		Assign(DelegateType::CreateUObject(Object, Method, Vars...));                                                  \
		return this->Me();                                                                                             \
	}                                                                                                                  \
	template <typename UserClass, typename MethodType, typename... VarTypes>                                           \
	WidgetArgsType& Name(UserClass* Object, MethodType Method,                                                         \
	                     VarTypes... Vars) requires std::is_member_function_pointer_v<MethodType>                      \
	{                                                                                                                  \
		Assign(DelegateType::CreateSP(Object, Method, Vars...));                                                       \
		return this->Me();                                                                                             \
	}                                                                                                                  \
	template <typename UserClass, ESPMode::Type Mode, typename MethodType, typename... VarTypes>                       \
	WidgetArgsType& Name(const TSharedRef<UserClass, Mode>& Object, MethodType Method, VarTypes... Vars)               \
	{                                                                                                                  \
		Assign(DelegateType::CreateSP(Object, Method, Vars...));                                                       \
		return this->Me();                                                                                             \
	}

// Expands to a lambda that SLATE_PRIVATE_BINDINGS calls on the spot with the delegate it has just
// created. For an attribute the delegate becomes the getter: Padding_Lambda(F) on an FMargin
// attribute ends as _Padding.Bind(Getter), where Getter is a TDelegate<FMargin()> made from F.
#define SLATE_PRIVATE_ASSIGN_ATTRIBUTE(Name) [this](auto&& Getter) { this->_##Name.Bind(Getter); }
// The event counterpart stores the delegate itself, replacing one given earlier in the chain. This
// difference in the final step is why the shared binding macro takes the assignment as a
// parameter.
#define SLATE_PRIVATE_ASSIGN_EVENT(Name) [this](auto&& Delegate) { this->_##Name = Delegate; }

/** A value or a getter, read whenever the widget needs it. */
#define SLATE_ATTRIBUTE(AttrType, AttrName)                                                                            \
	TAttribute<AttrType> _##AttrName;                                                                                  \
	WidgetArgsType& AttrName(const TAttribute<AttrType>& InAttribute)                                                  \
	{                                                                                                                  \
		_##AttrName = InAttribute;                                                                                     \
		return this->Me();                                                                                             \
	}                                                                                                                  \
	SLATE_PRIVATE_BINDINGS(TDelegate<AttrType()>, AttrName, SLATE_PRIVATE_ASSIGN_ATTRIBUTE(AttrName))

/** A value given once, when the widget is made. */
#define SLATE_ARGUMENT(ArgType, ArgName)                                                                               \
	ArgType _##ArgName;                                                                                                \
	WidgetArgsType& ArgName(ArgType InArg)                                                                             \
	{                                                                                                                  \
		_##ArgName = InArg;                                                                                            \
		return this->Me();                                                                                             \
	}

/** A style given by pointer. */
#define SLATE_STYLE_ARGUMENT(ArgType, ArgName)                                                                         \
	const ArgType* _##ArgName = nullptr;                                                                               \
	WidgetArgsType& ArgName(const ArgType* InArg)                                                                      \
	{                                                                                                                  \
		_##ArgName = InArg;                                                                                            \
		return this->Me();                                                                                             \
	}

/** A delegate the widget calls. */
#define SLATE_EVENT(DelegateName, EventName)                                                                           \
	DelegateName _##EventName;                                                                                         \
	WidgetArgsType& EventName(const DelegateName& InDelegate)                                                          \
	{                                                                                                                  \
		_##EventName = InDelegate;                                                                                     \
		return this->Me();                                                                                             \
	}                                                                                                                  \
	SLATE_PRIVATE_BINDINGS(DelegateName, EventName, SLATE_PRIVATE_ASSIGN_EVENT(EventName))

/** A slot filled with Name()[ Widget ]. */
#define SLATE_NAMED_SLOT(DeclarationType, SlotName)                                                                    \
	NamedSlotProperty<DeclarationType> SlotName()                                                                      \
	{                                                                                                                  \
		return NamedSlotProperty<DeclarationType>(*this, _##SlotName);                                                 \
	}                                                                                                                  \
	TAlwaysValidWidget _##SlotName;

/** The slot filled by the argument block's own operator[]. */
#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName)                                                                  \
	SLATE_NAMED_SLOT(DeclarationType, SlotName)                                                                        \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild)                                                    \
	{                                                                                                                  \
		_##SlotName.Widget = InChild;                                                                                  \
		return static_cast<DeclarationType&>(*this);                                                                   \
	}

/** Slots added with "+ Widget::Slot()"; the widget takes them over in Construct. */
#define SLATE_SUPPORTS_SLOT(SlotType)                                                                                  \
	TArray<SlotType*> Slots;                                                                                           \
	WidgetArgsType& operator+(SlotType& SlotToAdd)                                                                     \
	{                                                                                                                  \
		Slots.Add(&SlotToAdd);                                                                                         \
		return this->Me();                                                                                             \
	}

/** A widget being declared: made, optionally exposed to a variable, then constructed from its arguments. */
template <class WidgetType, typename RequiredArgsTupleType> class TDecl
{
public:
	// Creates the widget with its default constructor, so a widget type must be default
	// constructible and do its argument-dependent setup in Construct. The tuple is moved in, but
	// its elements are references, so the caller's arguments are neither copied nor moved at this
	// point.
	TDecl(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, RequiredArgsTupleType&& InRequiredArgs)
	    : Widget(MakeShared<WidgetType>()), RequiredArgs(std::move(InRequiredArgs))
	{
		// Records the widget type as it was spelled in the macro, with the source position of the
		// declaration, before Construct runs.
		Widget->SetDebugInfo(InType, InFile, OnLine);
	}

	// Assigns the caller's variable before operator<<= runs Construct, so code reached from
	// Construct can already use that variable, though the widget is not fully built yet. The
	// variable may point to a base class of the widget. The && qualifier limits the call to a
	// temporary, and the returned rvalue is the same TDecl, ready for operator<<=.
	template <class ExposeAsWidgetType> TDecl&& Expose(TSharedPtr<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return std::move(*this);
	}
	// A TSharedRef variable must already refer to some object before the declaration, as it has no
	// null state; the assignment drops that reference and takes the new widget.
	template <class ExposeAsWidgetType> TDecl&& Expose(TSharedRef<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return std::move(*this);
	}
	// A weak variable does not keep the widget alive. Someone must hold the reference that
	// operator<<= returns, or the pointer expires when the declaration ends.
	template <class ExposeAsWidgetType> TDecl&& Expose(TWeakPtr<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return std::move(*this);
	}

	// Final step of a declaration, which turns the gathered arguments into a constructed widget.
	// It can run only on a temporary because it uses up the required arguments. The result is a
	// separate shared reference, so the widget survives the destruction of this TDecl.
	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& InArgs) &&
	{
		// The arguments common to all widgets are applied before Construct, so they are already in
		// place when the widget's own code runs.
		Widget->SWidgetConstruct(InArgs._ToolTipText, InArgs._IsEnabled, InArgs._Visibility, InArgs._Tag);
		// Unpacks the tuple into the parameters that follow InArgs. Forwarding keeps the value
		// category: an lvalue given to SNew reaches Construct as an lvalue and a temporary as an
		// rvalue that may be moved from. With an empty tuple the call is just Construct(InArgs).
		std::apply([&](auto&&... Required)
		           { Widget->Construct(InArgs, std::forward<decltype(Required)>(Required)...); },
		           std::move(RequiredArgs));
		return Widget;
	}

private:
	TSharedRef<WidgetType> Widget;
	// Holds references to the arguments written in the macro, some of which may be temporaries
	// that die at the end of the full expression. A TDecl must therefore not be stored and
	// completed later.
	RequiredArgsTupleType RequiredArgs;
};

// Lets the macros name only the widget type while the tuple type is deduced. The tuple has to be
// passed as a temporary: an lvalue would make the deduced type a reference, which the move below
// could not bind to.
template <class WidgetType, typename RequiredArgsTupleType>
TDecl<WidgetType, RequiredArgsTupleType> MakeTDecl(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine,
                                                   RequiredArgsTupleType&& InRequiredArgs)
{
	return TDecl<WidgetType, RequiredArgsTupleType>(InType, InFile, OnLine, std::move(InRequiredArgs));
}

namespace RequiredArgs
{
	/** The arguments given to SNew after the widget type, passed on to Construct. */
	template <typename... ArgTypes> std::tuple<ArgTypes&&...> MakeRequiredArgs(ArgTypes&&... Args)
	{
		// Builds a tuple of references without copying. With an int variable Count, the arguments
		// (Count, 5) give a std::tuple<int&, int&&>, and the temporary 5 lives until the whole
		// SNew expression ends, which is long enough for Construct.
		return std::forward_as_tuple(std::forward<ArgTypes>(Args)...);
	}
} // namespace RequiredArgs

// The expansion stops right after a fresh FArguments, so whatever is written behind SNew(...) is
// applied to that block. The operator <<= is used because it binds more weakly than the dot, []
// and +, so the complete chain is gathered before it receives the block. A widget type with a
// comma in its template arguments would be split by the preprocessor and needs an alias.
#define SNew(WidgetType, ...)                                                                                          \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)) <<=            \
	    typename WidgetType::FArguments()

// Works like SNew, with Expose placed on the left of <<= so that the variable is filled before
// Construct. ExposeAs can be a TSharedPtr, TSharedRef or TWeakPtr, chosen by the Expose overloads.
#define SAssignNew(ExposeAs, WidgetType, ...)                                                                          \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__))                \
	    .Expose(ExposeAs) <<= typename WidgetType::FArguments()
