// Drive bindings from map files: every binding is checked when the map loads, so one that cannot work never loads.

#include "LevelDriveReader.h"

#include "AssetFileReader.h"
#include "JsonPropertyImport.h"

#include "Components/ExponentialHeightFogComponent.h"
#include "Components/ShapeComponent.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialParameterCollection.h"
#include "UObject/UnrealType.h"

namespace HostMaps
{
	namespace
	{
		// Turns the entries of a map's blueprint.drive array into bindings on the level script
		// actor. Each entry gets its own FBindingReader, which reads the variable, target and
		// property, then the scale or rate, and last checks that they fit together. The first bad
		// entry ends the read with an error at the path of the field at fault; bindings from
		// earlier entries have been added by then. A transform's starting value is captured here
		// as Base, so the target actors and components must exist and be placed before
		// ReadDriveBindings runs.
		bool HasColor(const UActorComponent* Component)
		{
			return Component && (Component->IsA<UShapeComponent>() || Component->IsA<UExponentialHeightFogComponent>());
		}

		// Reads one entry and serves for one only, since Binding.Colors is appended to and other
		// state is kept between steps. It holds references to the file reader, level and script
		// actor, which must outlive it.
		class FBindingReader
		{
		public:
			FBindingReader(FAssetFileReader& InReader, ULevel& InLevel, ALevelScriptActor& InScriptActor)
			    : Reader(InReader), Level(InLevel), ScriptActor(InScriptActor)
			{
			}

			// After a false result Binding may be half filled, so Get is meant for use only once
			// this has returned true.
			bool Read(const TSharedPtr<FJsonObject>& Object, const FString& Path)
			{
				if (!Reader.CheckFields(Object, Path,
				                        {TEXT("variable"), TEXT("target"), TEXT("property"), TEXT("scale"),
				                         TEXT("rate"), TEXT("colors"), TEXT("invert"), TEXT("parameter")}))
				{
					return false;
				}
				FString VariableName;
				FString Target;
				FString PropertyName;
				if (!Reader.GetString(Object, Path, TEXT("variable"), VariableName, true) ||
				    !Reader.GetString(Object, Path, TEXT("target"), Target, true) ||
				    !Reader.GetString(Object, Path, TEXT("property"), PropertyName, true) ||
				    !Reader.GetBool(Object, Path, TEXT("invert"), Binding.bInvert))
				{
					return false;
				}
				// The order matters: ReadMode tests the property and the variable's kind, and
				// CheckBinding needs everything before it. The chain stops at the first failure,
				// so later steps can rely on a found variable and target.
				return ReadVariable(VariableName, FAssetFileReader::Join(Path, TEXT("variable"))) &&
				       ReadTarget(Target, FAssetFileReader::Join(Path, TEXT("target"))) &&
				       ReadProperty(PropertyName, FAssetFileReader::Join(Path, TEXT("property"))) &&
				       ReadMode(Object, Path) && CheckBinding(Object, Path);
			}

			const FLevelDriveBinding& Get() const { return Binding; }

		private:
			bool ReadVariable(const FString& Name, const FString& Path)
			{
				Binding.Variable = ScriptActor.GetClass()->FindPropertyByName(FName(*Name));
				if (!Binding.Variable)
				{
					return Reader.Fail(Path, FString::Printf(TEXT("the level blueprint has no variable %s"), *Name));
				}
				// Kind is kept because the later checks depend on what sort of value the variable
				// gives, not on its exact type.
				Kind = FLevelDriveBinding::GetValueKind(*Binding.Variable);
				if (Kind == EDriveValueKind::None)
				{
					return Reader.Fail(
					    Path, FString::Printf(TEXT("%s is a %s, which drives nothing (bool, byte, int, float, FVector, "
					                               "FRotator, FColor and FLinearColor variables do)"),
					                          *Name, *Binding.Variable->GetCPPType()));
				}
				return true;
			}

			/** An actor ("Tree"), one of its components ("Tree.Crown"), or a material parameter collection asset
			 * ("/Game/Materials/MPC_Show"). */
			bool ReadTarget(const FString& Target, const FString& Path)
			{
				// Kept as the file wrote it, so later errors can name "Tree.Crown" and not just
				// the actor.
				TargetText = Target;
				// A leading slash marks an asset path; other text names something in this level.
				if (Target.StartsWith(TEXT("/")))
				{
					// The load is told not to warn, because a failure is reported below with its
					// place in the file.
					Binding.TargetCollection =
					    LoadObject<UMaterialParameterCollection>(nullptr, *Target, nullptr, LOAD_NoWarn);
					return Binding.TargetCollection ||
					       Reader.Fail(Path, FString::Printf(TEXT("no material parameter collection %s"), *Target));
				}
				// Without a dot, Split leaves both outputs alone, so ActorName must start as the
				// whole text. "Tree.Crown" gives Tree and Crown.
				FString ActorName = Target;
				FString ComponentName;
				Target.Split(TEXT("."), &ActorName, &ComponentName);
				// The lookup uses the level as outer, so an actor of the same name in another
				// level is not found. The cast turns down objects in the level that are not
				// actors.
				AActor* Actor = IsValidObjectName(ActorName)
				                    ? Cast<AActor>(StaticFindObjectFast(nullptr, &Level, FName(*ActorName)))
				                    : nullptr;
				// The script actor holds the variables and is refused as a target, with the same
				// message as a missing actor.
				if (!Actor || Actor == &ScriptActor)
				{
					return Reader.Fail(Path, FString::Printf(TEXT("no actor %s in this level"), *ActorName));
				}
				Binding.TargetActor = Actor;
				// The dot is tested, not ComponentName: "Tree." has an empty component name and
				// must not quietly come to mean the whole actor.
				if (Target.Contains(TEXT(".")))
				{
					// Searching inside the actor finds only components that have it as their
					// outer.
					UActorComponent* Component =
					    IsValidObjectName(ComponentName)
					        ? Cast<UActorComponent>(StaticFindObjectFast(nullptr, Actor, FName(*ComponentName)))
					        : nullptr;
					if (!Component)
					{
						return Reader.Fail(
						    Path, FString::Printf(TEXT("actor %s has no component %s"), *ActorName, *ComponentName));
					}
					Binding.TargetComponent = Component;
				}
				return true;
			}

			bool ReadProperty(const FString& Name, const FString& Path)
			{
				struct FPropertyName
				{
					const TCHAR* Name;
					EDriveProperty Property;
				};
				// A new property needs a row here, its name in the message below, a case in
				// FLevelDriveBinding::Apply and a place in the checks of CheckBinding.
				static const FPropertyName Names[] = {
				    {TEXT("location"), EDriveProperty::Location}, {TEXT("rotation"), EDriveProperty::Rotation},
				    {TEXT("scale"), EDriveProperty::Scale},       {TEXT("color"), EDriveProperty::Color},
				    {TEXT("hidden"), EDriveProperty::Hidden},     {TEXT("parameter"), EDriveProperty::Parameter},
				};
				for (const FPropertyName& Entry : Names)
				{
					if (Name == Entry.Name)
					{
						Binding.Property = Entry.Property;
						return true;
					}
				}
				return Reader.Fail(Path,
				                   FString::Printf(TEXT("unknown property '%s' (location, rotation, scale, color, "
				                                        "hidden or parameter)"),
				                                   *Name));
			}

			/** "scale" or "rate": a number (every axis) or [x, y, z]. */
			bool ReadFactor(const TSharedPtr<FJsonValue>& Value, const FString& Path)
			{
				// One number fills the three axes, so 2 becomes (2, 2, 2). Value must not be null;
				// ReadMode passes only fields it has found.
				if (Value->Type == EJson::Number)
				{
					const float Number = float(Value->AsNumber());
					Binding.Factor = FVector(Number, Number, Number);
					return true;
				}
				FString Reason;
				// IsColor comes first, so a colour never reaches the vector import: ReadColor uses
				// only Factor.X, and the other two numbers would be ignored. No resolver is
				// needed, as a vector holds no object references.
				if (IsColor() || !HostJson::ImportStructValue(TBaseStructure<FVector>::Get(), &Binding.Factor, Value,
				                                              &ScriptActor, nullptr, Reason))
				{
					return Reader.Fail(Path,
					                   IsColor() ? TEXT("expected a number") : TEXT("expected a number or [x, y, z]"));
				}
				return true;
			}

			// With neither field given, Mode and Factor keep the values a new binding starts with.
			bool ReadMode(const TSharedPtr<FJsonObject>& Object, const FString& Path)
			{
				const TSharedPtr<FJsonValue> Scale = Object->TryGetField(TEXT("scale"));
				const TSharedPtr<FJsonValue> Rate = Object->TryGetField(TEXT("rate"));
				if (Scale.IsValid() && Rate.IsValid())
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("rate")),
					                   TEXT("give scale or rate, not both"));
				}
				if (Rate.IsValid())
				{
					// A rate adds to the target's present value each time, which Apply does only
					// for transforms.
					if (!IsTransform())
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("rate")),
						                   TEXT("only location, rotation and scale change at a rate"));
					}
					Binding.Mode = EDriveMode::Rate;
					return ReadFactor(Rate, FAssetFileReader::Join(Path, TEXT("rate")));
				}
				if (Scale.IsValid())
				{
					// The field "scale" multiplies the variable and is separate from the property
					// "scale". It is refused where Apply would not read Factor: for hidden, and
					// for a colour variable, which is copied as it is.
					const bool bScales = IsTransform() || (IsColor() && Kind == EDriveValueKind::Number);
					if (!bScales)
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("scale")),
						                   TEXT("only a transform, or a colour picked by a number, is scaled"));
					}
					return ReadFactor(Scale, FAssetFileReader::Join(Path, TEXT("scale")));
				}
				return true;
			}

			// These are the three properties that Apply handles together in its first case.
			bool IsTransform() const
			{
				return Binding.Property == EDriveProperty::Location || Binding.Property == EDriveProperty::Rotation ||
				       Binding.Property == EDriveProperty::Scale;
			}

			/** A colour is written: into a shape or fog (color) or into a collection parameter. */
			bool IsColor() const
			{
				return Binding.Property == EDriveProperty::Color || Binding.Property == EDriveProperty::Parameter;
			}

			/** The variable's kind, the target and the remaining fields fit the property. */
			bool CheckBinding(const TSharedPtr<FJsonObject>& Object, const FString& Path)
			{
				const FString VariablePath = FAssetFileReader::Join(Path, TEXT("variable"));
				const FString TargetPath = FAssetFileReader::Join(Path, TEXT("target"));
				const FString VariableName = Binding.Variable->GetName();
				// This test and the next two refuse fields the chosen property would not use, so a
				// misplaced field gives an error and not a binding that quietly ignores it.
				if (Object->HasField(TEXT("invert")) && Binding.Property != EDriveProperty::Hidden)
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("invert")), TEXT("only hidden is inverted"));
				}
				// A colour variable already is the colour, so only a number has a use for a list
				// to pick from.
				if (Object->HasField(TEXT("colors")) && (!IsColor() || Kind != EDriveValueKind::Number))
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("colors")),
					                   TEXT("only a number variable driving color picks from colors"));
				}
				if (Object->HasField(TEXT("parameter")) && Binding.Property != EDriveProperty::Parameter)
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("parameter")),
					                   TEXT("only property parameter names a parameter"));
				}
				// Both sides must agree. A collection with property "hidden" fails on the
				// property, while the actor "Tree" with property "parameter" fails on the target.
				if ((Binding.TargetCollection != nullptr) != (Binding.Property == EDriveProperty::Parameter))
				{
					return Binding.TargetCollection
					           ? Reader.Fail(FAssetFileReader::Join(Path, TEXT("property")),
					                         TEXT("a material parameter collection takes property parameter"))
					           : Reader.Fail(TargetPath, TEXT("parameter needs a material parameter collection "
					                                          "(/Game/...) as target"));
				}
				if (IsTransform())
				{
					// Numbers, vectors and rotators can all drive any of the three transforms; a
					// rotator driving location gives its pitch to X, yaw to Y and roll to Z.
					if (Kind == EDriveValueKind::Color)
					{
						return Reader.Fail(
						    VariablePath,
						    FString::Printf(TEXT("%s is a colour, which drives color only"), *VariableName));
					}
					// This is the same lookup Apply makes, so what passes here is what will be
					// moved. It gives null both for an actor without a root and for a component
					// that is not a scene component, hence the two messages.
					USceneComponent* Scene = Binding.GetSceneTarget();
					if (!Scene)
					{
						return Reader.Fail(TargetPath, FString::Printf(Binding.TargetComponent.IsExplicitlyNull()
						                                                   ? TEXT("%s has no root component to move")
						                                                   : TEXT("%s is not a scene component"),
						                                               *TargetText));
					}
					// Base is the starting point that Apply adds to outside rate mode. Rotation is
					// stored as pitch, yaw, roll, the order in which Apply unpacks it. In rate
					// mode Base is filled but not used.
					Binding.Base = Binding.Property == EDriveProperty::Location ? Scene->GetRelativeLocation()
					               : Binding.Property == EDriveProperty::Scale
					                   ? Scene->GetRelativeScale3D()
					                   : FVector(Scene->GetRelativeRotation().Pitch, Scene->GetRelativeRotation().Yaw,
					                             Scene->GetRelativeRotation().Roll);
					return true;
				}
				if (Binding.Property == EDriveProperty::Hidden)
				{
					if (Kind != EDriveValueKind::Number)
					{
						return Reader.Fail(VariablePath,
						                   FString::Printf(TEXT("hidden needs a bool or number variable, not %s"),
						                                   *Binding.Variable->GetCPPType()));
					}
					// Apply hides only scene components, so another kind would load and then do
					// nothing. Get can be used directly, as ReadTarget has just set the component.
					// A whole actor needs no check, since it is hidden through the actor itself
					// and not its root.
					if (!Binding.TargetComponent.IsExplicitlyNull() &&
					    !Binding.TargetComponent.Get()->IsA<USceneComponent>())
					{
						return Reader.Fail(TargetPath,
						                   FString::Printf(TEXT("%s is not a scene component"), *TargetText));
					}
					return true;
				}
				return CheckColor(Object, Path);
			}

			// Runs only for color and parameter, the other properties having returned in
			// CheckBinding. TargetCollection is therefore set exactly when the property is
			// parameter.
			bool CheckColor(const TSharedPtr<FJsonObject>& Object, const FString& Path)
			{
				// ReadVariable has turned away None, so past this test Kind is either Number or
				// Color.
				if (Kind == EDriveValueKind::Vector || Kind == EDriveValueKind::Rotator)
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("variable")),
					                   FString::Printf(TEXT("%s is a %s, which gives no colour"),
					                                   *Binding.Variable->GetName(), *Binding.Variable->GetCPPType()));
				}
				const FString TargetPath = FAssetFileReader::Join(Path, TEXT("target"));
				if (Binding.Property == EDriveProperty::Parameter)
				{
					if (!ReadParameter(Object, Path))
					{
						return false;
					}
				}
				else if (!Binding.TargetComponent.IsExplicitlyNull())
				{
					// HasColor must accept the same component types WriteColor writes to, or a
					// binding could load without any effect.
					if (!HasColor(Binding.TargetComponent.Get()))
					{
						return Reader.Fail(
						    TargetPath,
						    FString::Printf(TEXT("%s has no colour (shape and fog components do)"), *TargetText));
					}
				}
				else if (!Binding.TargetActor.Get()->GetComponents().ContainsByPredicate(&HasColor))
				{
					// One matching component is enough, because Apply goes through all the actor's
					// components and colours those it can.
					return Reader.Fail(
					    TargetPath, FString::Printf(TEXT("%s has no shape or fog component to colour"), *TargetText));
				}
				// A colour variable supplies the colour itself, so there is no list to read.
				if (Kind != EDriveValueKind::Number)
				{
					return true;
				}
				const FString ColorsPath = FAssetFileReader::Join(Path, TEXT("colors"));
				const TArray<TSharedPtr<FJsonValue>>* Colors = nullptr;
				if (!Reader.GetArray(Object, Path, TEXT("colors"), Colors))
				{
					return false;
				}
				// PickColor needs at least one entry. A list of one is accepted and gives that
				// colour for any finite value.
				if (!Colors || Colors->Num() == 0)
				{
					return Reader.Fail(ColorsPath,
					                   FString::Printf(TEXT("%s is a number: give the colours it picks from"),
					                                   *Binding.Variable->GetName()));
				}
				// File order is kept, because the variable's value is an index: 0 picks the first
				// colour, 1 the second.
				for (int32 Index = 0; Index < Colors->Num(); ++Index)
				{
					FColor Color;
					FString Reason;
					// The colour is read into a local and added only on success; the error path
					// names the failing entry by its index.
					if (!HostJson::ImportStructValue(TBaseStructure<FColor>::Get(), &Color, (*Colors)[Index],
					                                 &ScriptActor, nullptr, Reason))
					{
						return Reader.Fail(FAssetFileReader::Index(ColorsPath, Index), Reason);
					}
					Binding.Colors.Add(Color);
				}
				return true;
			}

			/** "parameter": a vector parameter of the target collection. */
			bool ReadParameter(const TSharedPtr<FJsonObject>& Object, const FString& Path)
			{
				FString Name;
				if (!Reader.GetString(Object, Path, TEXT("parameter"), Name, true))
				{
					return false;
				}
				const FCollectionVectorParameter* Parameter =
				    Binding.TargetCollection->GetVectorParameterByName(FName(*Name));
				if (!Parameter)
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("parameter")),
					                   FString::Printf(TEXT("%s has no vector parameter %s"),
					                                   *Binding.TargetCollection->GetName(), *Name));
				}
				// The name is taken from the parameter that was found, so the binding refers to it
				// as the collection does.
				Binding.TargetParameter = Parameter->ParameterName;
				return true;
			}

			FAssetFileReader& Reader;
			ULevel& Level;
			ALevelScriptActor& ScriptActor;
			FLevelDriveBinding Binding;
			// Stays None until ReadVariable has run, so no check that depends on it may come
			// earlier.
			EDriveValueKind Kind = EDriveValueKind::None;
			FString TargetText;
		};
	} // namespace

	bool ReadDriveBindings(FAssetFileReader& Reader, const TSharedPtr<FJsonObject>& Blueprint, ULevel& Level,
	                       ALevelScriptActor& ScriptActor)
	{
		const TCHAR* const Field = TEXT("blueprint.drive");
		const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
		if (!Reader.GetArray(Blueprint, TEXT("blueprint"), TEXT("drive"), Entries))
		{
			return false;
		}
		// Entries stays null when the blueprint has no drive list; the loop is then skipped and
		// the read succeeds with no bindings.
		for (int32 Index = 0; Entries && Index < Entries->Num(); ++Index)
		{
			const TSharedPtr<FJsonValue>& Entry = (*Entries)[Index];
			const FString Path = FAssetFileReader::Index(Field, Index);
			// The type is tested before AsObject is called, so Read is given a real object.
			if (!Entry.IsValid() || Entry->Type != EJson::Object)
			{
				return Reader.Fail(Path,
				                   FString::Printf(TEXT("expected an object, got %s"), *HostJson::DescribeJson(Entry)));
			}
			// A fresh reader for each entry keeps colours, target and mode from carrying over into
			// the next binding.
			FBindingReader Binding(Reader, Level, ScriptActor);
			if (!Binding.Read(Entry->AsObject(), Path))
			{
				return false;
			}
			// Reached only after all checks have passed, so Apply can rely on Variable being set
			// and on Colors not being empty where a number picks a colour.
			ScriptActor.DriveBindings.Add(Binding.Get());
		}
		return true;
	}
} // namespace HostMaps
