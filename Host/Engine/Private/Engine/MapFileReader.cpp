// Map files: the world, its actors with their components and properties, the level blueprint and the streaming levels.
// Host asset files: blueprint classes and enums.

#include "MapLoader.h"

#include "AssetFileReader.h"
#include "BlueprintBuilder.h"
#include "JsonPropertyImport.h"
#include "LevelDriveReader.h"

#include "Blueprint/UserWidget.h"
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "CineCameraComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CylinderComponent.h"
#include "Components/PlaneComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/RuntimeClassBuilder.h"
#include "UObject/UnrealType.h"

namespace HostMaps
{
	namespace
	{
		/** Properties given in the file, applied once every actor of the level exists (so that references between
		 * actors resolve). */
		struct FPendingProperties
		{
			// An actor or component made earlier in the same Read. The pointer holds no reference
			// of its own.
			UObject* Object;
			TSharedPtr<FJsonObject> Properties;
			// Where the properties stand in the file, so that an error found in the late pass
			// still names its place.
			FString Path;
		};

		// Builds one map in a single Read call and is then thrown away. Every step returns false
		// after the reader's error has been set, and the callers pass that straight up, so the
		// first error ends the read.
		class FMapReader
		{
		public:
			FMapReader(FAssetFileReader& InReader, UPackage* InPackage, const FString& InMapName)
			    : Reader(InReader), Package(InPackage), MapName(InMapName)
			{
			}

			// The order matters: the script actor comes first, then the actors with their
			// components, then the saved properties, then the drive bindings, which need the
			// finished actors, and last the streaming levels. A failure stops at once and does not
			// undo what was already built.
			bool Read(const TSharedPtr<FJsonObject>& Root)
			{
				if (!Reader.CheckFields(Root, FString(), {TEXT("actors"), TEXT("blueprint"), TEXT("subLevels")}))
				{
					return false;
				}
				World = NewObject<UWorld>(Package, FName(*MapName), RF_Public | RF_Standalone);
				// The world is the level's outer, which is how ULevelStreaming::UnloadLevel gets
				// from a level back to the world it was loaded with.
				Level = NewObject<ULevel>(World, TEXT("PersistentLevel"));
				Level->OwningWorld = World;
				World->PersistentLevel = Level;
				Package->SetPackageFlags(PKG_ContainsMap);

				// An absent section leaves Blueprint null and is no error. Being read before the
				// actors, the script actor takes its object name first, and an actor entry asking
				// for that name is refused.
				TSharedPtr<FJsonObject> Blueprint;
				if (!Reader.GetObject(Root, FString(), TEXT("blueprint"), Blueprint) ||
				    (Blueprint.IsValid() && !ReadLevelBlueprint(Blueprint)))
				{
					return false;
				}

				const TArray<TSharedPtr<FJsonValue>>* Actors = nullptr;
				if (!Reader.GetArray(Root, FString(), TEXT("actors"), Actors))
				{
					return false;
				}
				// Actors stays null when the file has no such array, so the loop tests the pointer
				// before the count. The same pattern serves the other optional arrays.
				for (int32 Index = 0; Actors && Index < Actors->Num(); ++Index)
				{
					if (!ReadActor((*Actors)[Index], FAssetFileReader::Index(TEXT("actors"), Index)))
					{
						return false;
					}
				}
				// Runs only after the loop above has made all the actors, so a property of the
				// first actor can name the last one.
				for (const FPendingProperties& Pending : PendingProperties)
				{
					if (!ApplyProperties(Pending))
					{
						return false;
					}
				}
				// The dereference relies on ReadLevelBlueprint, which has set the script actor
				// whenever Blueprint is valid and the read got this far.
				if (Blueprint.IsValid() && !ReadDriveBindings(Reader, Blueprint, *Level, *Level->GetLevelScriptActor()))
				{
					return false;
				}

				const TArray<TSharedPtr<FJsonValue>>* SubLevels = nullptr;
				if (!Reader.GetArray(Root, FString(), TEXT("subLevels"), SubLevels))
				{
					return false;
				}
				// Sub levels are only declared here. Their maps are loaded later by
				// ULevelStreaming, so a mistake inside a sub level's file does not fail this map.
				for (int32 Index = 0; SubLevels && Index < SubLevels->Num(); ++Index)
				{
					if (!ReadSubLevel((*SubLevels)[Index], FAssetFileReader::Index(TEXT("subLevels"), Index)))
					{
						return false;
					}
				}
				return true;
			}

		private:
			bool ReadLevelBlueprint(const TSharedPtr<FJsonObject>& Blueprint)
			{
				// The map's name is the default when the section gives none. The class gets the
				// suffix _C, so a map called Forest has the blueprint class Forest_C.
				FString Name = MapName;
				if (!Reader.GetString(Blueprint, TEXT("blueprint"), TEXT("name"), Name))
				{
					return false;
				}
				if (!IsValidObjectName(Name))
				{
					return Reader.Fail(TEXT("blueprint.name"),
					                   FString::Printf(TEXT("'%s' is not a valid name"), *Name));
				}
				UClass* Class =
				    BuildBlueprintClass(Reader, Blueprint, TEXT("blueprint"), Package, Name + TEXT("_C"),
				                        ALevelScriptActor::StaticClass(), ALevelScriptActor::StaticClass(), true);
				if (!Class)
				{
					return false;
				}
				ALevelScriptActor* ScriptActor =
				    NewObject<ALevelScriptActor>(Level, Class, MakeUniqueObjectName(Level, Class), RF_Transactional);
				// The script actor is registered in two places: as the level's script actor, which
				// Read fetches for the drive bindings, and in Actors beside the level's other
				// actors.
				Level->SetLevelScriptActor(ScriptActor);
				Level->Actors.Add(ScriptActor);
				return ReadViewportWidgets(Blueprint, ScriptActor);
			}

			/** The user widget classes the level blueprint adds to the viewport when play begins. */
			bool ReadViewportWidgets(const TSharedPtr<FJsonObject>& Blueprint, ALevelScriptActor* ScriptActor)
			{
				// Only classes are stored here, in file order. ALevelScriptActor::BeginPlay
				// creates one widget for each entry, so a class listed twice gives two widgets.
				const TCHAR* const Field = TEXT("blueprint.viewportWidgets");
				const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
				if (!Reader.GetArray(Blueprint, TEXT("blueprint"), TEXT("viewportWidgets"), Entries))
				{
					return false;
				}
				for (int32 Index = 0; Entries && Index < Entries->Num(); ++Index)
				{
					const TSharedPtr<FJsonValue>& Entry = (*Entries)[Index];
					const FString Path = FAssetFileReader::Index(Field, Index);
					if (!Entry.IsValid() || Entry->Type != EJson::String)
					{
						return Reader.Fail(Path, FString::Printf(TEXT("expected a widget class path, got %s"),
						                                         *HostJson::DescribeJson(Entry)));
					}
					FString Reason;
					UClass* Class = ResolveClass(Entry->AsString(), UUserWidget::StaticClass(), Reason);
					if (!Class)
					{
						return Reader.Fail(Path, Reason);
					}
					// An abstract class cannot be instantiated, and reporting it now names the
					// entry in the file instead of leaving the problem until play begins.
					if (Class->HasAnyClassFlags(CLASS_Abstract))
					{
						return Reader.Fail(Path, FString::Printf(TEXT("class %s is abstract"), *Entry->AsString()));
					}
					ScriptActor->ViewportWidgetClasses.Add(Class);
				}
				return true;
			}

			// Reads the optional placement fields. An absent field keeps the value the caller
			// passed in, so the caller supplies the defaults. bAny is only ever set to true here
			// and must start as false.
			bool ReadTransform(const TSharedPtr<FJsonObject>& Object, const FString& Path, FVector& Location,
			                   FRotator& Rotation, FVector& Scale, bool& bAny)
			{
				struct FField
				{
					const TCHAR* Key;
					// Points at the caller's vector or rotator; Struct tells which of the two it
					// is.
					void* Value;
					const UScriptStruct* Struct;
				};
				const FField Fields[] = {
				    {TEXT("location"), &Location, TBaseStructure<FVector>::Get()},
				    {TEXT("rotation"), &Rotation, TBaseStructure<FRotator>::Get()},
				    {TEXT("scale"), &Scale, TBaseStructure<FVector>::Get()},
				};
				for (const FField& Field : Fields)
				{
					const TSharedPtr<FJsonValue> Value = Object->TryGetField(Field.Key);
					if (!Value.IsValid())
					{
						continue;
					}
					// Set as soon as a field is present, whatever its numbers are: a location of
					// [0, 0, 0] still counts as a given transform and gives a rootless actor a
					// root.
					bAny = true;
					if (!ReadNumbers(Value, FAssetFileReader::Join(Path, Field.Key),
					                 Field.Struct == TBaseStructure<FRotator>::Get(), Field.Value))
					{
						return false;
					}
				}
				return true;
			}

			// Accepts exactly three numbers and writes Out only after all of them have passed.
			// bRotator must match the real type behind Out, because the pointer is cast on its
			// word. As a rotator [0, 90, 0] is a yaw of 90 degrees. Value must not be null;
			// callers test that first.
			bool ReadNumbers(const TSharedPtr<FJsonValue>& Value, const FString& Path, bool bRotator, void* Out)
			{
				const TArray<TSharedPtr<FJsonValue>>* Items = nullptr;
				// The type is tested first, so AsArray is called only on an array, and Items is
				// set whenever the loop below is reached.
				if (Value->Type != EJson::Array || (Items = &Value->AsArray())->Num() != 3)
				{
					return Reader.Fail(Path,
					                   bRotator ? TEXT("expected [pitch, yaw, roll]") : TEXT("expected [x, y, z]"));
				}
				float Numbers[3];
				for (int32 Index = 0; Index < 3; ++Index)
				{
					if (!(*Items)[Index].IsValid() || (*Items)[Index]->Type != EJson::Number)
					{
						return Reader.Fail(Path, FString::Printf(TEXT("element %d is not a number"), Index));
					}
					Numbers[Index] = float((*Items)[Index]->AsNumber());
				}
				if (bRotator)
				{
					*static_cast<FRotator*>(Out) = FRotator(Numbers[0], Numbers[1], Numbers[2]);
				}
				else
				{
					*static_cast<FVector*>(Out) = FVector(Numbers[0], Numbers[1], Numbers[2]);
				}
				return true;
			}

			// Makes one actor and everything that hangs on it. Class and name are checked in full
			// before the object is created; shapes and components follow, then the transform and
			// the camera, which both depend on the components. The properties are only queued for
			// the late pass in Read.
			bool ReadActor(const TSharedPtr<FJsonValue>& Entry, const FString& Path)
			{
				if (!Entry.IsValid() || Entry->Type != EJson::Object)
				{
					return Reader.Fail(
					    Path, FString::Printf(TEXT("expected an object, got %s"), *HostJson::DescribeJson(Entry)));
				}
				const TSharedPtr<FJsonObject> Object = Entry->AsObject();
				if (!Reader.CheckFields(Object, Path,
				                        {TEXT("class"), TEXT("name"), TEXT("location"), TEXT("rotation"), TEXT("scale"),
				                         TEXT("hidden"), TEXT("tags"), TEXT("camera"), TEXT("box"), TEXT("plane"),
				                         TEXT("sphere"), TEXT("cylinder"), TEXT("properties"), TEXT("components")}))
				{
					return false;
				}

				FString ClassName;
				if (!Reader.GetString(Object, Path, TEXT("class"), ClassName, true))
				{
					return false;
				}
				FString Reason;
				UClass* Class = ResolveClass(ClassName, AActor::StaticClass(), Reason);
				if (!Class)
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("class")), Reason);
				}
				if (Class->HasAnyClassFlags(CLASS_Abstract))
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("class")),
					                   FString::Printf(TEXT("class %s is abstract"), *ClassName));
				}
				// The level's script actor is set by ReadLevelBlueprint. One made here would sit
				// among the actors without being registered as the level's own.
				if (Class->IsChildOf(ALevelScriptActor::StaticClass()))
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("class")),
					                   TEXT("a level script actor comes from the map's \"blueprint\" section"));
				}

				FString Name;
				if (!Reader.GetString(Object, Path, TEXT("name"), Name))
				{
					return false;
				}
				FName ActorName;
				// An absent name and an empty one are treated alike: both get a generated name
				// that is free in this level.
				if (Name.IsEmpty())
				{
					ActorName = MakeUniqueObjectName(Level, Class);
				}
				else
				{
					if (!IsValidObjectName(Name))
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("name")),
						                   FString::Printf(TEXT("'%s' is not a valid name"), *Name));
					}
					// Creating an object under a name already used in the same outer would reuse
					// the old object's place. Names compare without regard to case, so Door and
					// door collide here.
					if (StaticFindObjectFast(nullptr, Level, FName(*Name)))
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("name")),
						                   FString::Printf(TEXT("the level already has an object named %s"), *Name));
					}
					ActorName = FName(*Name);
				}

				AActor* Actor = NewObject<AActor>(Level, Class, ActorName, RF_Transactional);
				Level->Actors.Add(Actor);

				bool bHidden = false;
				if (!Reader.GetBool(Object, Path, TEXT("hidden"), bHidden))
				{
					return false;
				}
				Actor->SetActorHiddenInGame(bHidden);

				const TArray<TSharedPtr<FJsonValue>>* Tags = nullptr;
				if (!Reader.GetArray(Object, Path, TEXT("tags"), Tags))
				{
					return false;
				}
				for (int32 Index = 0; Tags && Index < Tags->Num(); ++Index)
				{
					if (!(*Tags)[Index].IsValid() || (*Tags)[Index]->Type != EJson::String)
					{
						return Reader.Fail(FAssetFileReader::Index(FAssetFileReader::Join(Path, TEXT("tags")), Index),
						                   TEXT("expected a string"));
					}
					Actor->Tags.Add(FName(*(*Tags)[Index]->AsString()));
				}

				// Shapes come before the components, so a component entry can refer to the shape
				// called Box by name, to change it or to attach to it.
				if (!ReadShapes(Actor, Object, Path))
				{
					return false;
				}

				const TArray<TSharedPtr<FJsonValue>>* Components = nullptr;
				if (!Reader.GetArray(Object, Path, TEXT("components"), Components))
				{
					return false;
				}
				// Entries are handled in file order, so attachTo finds a component from this list
				// only if it stands further up.
				for (int32 Index = 0; Components && Index < Components->Num(); ++Index)
				{
					if (!ReadComponent(
					        Actor, (*Components)[Index],
					        FAssetFileReader::Index(FAssetFileReader::Join(Path, TEXT("components")), Index)))
					{
						return false;
					}
				}

				FVector Location = FVector::ZeroVector;
				FRotator Rotation = FRotator::ZeroRotator;
				FVector Scale = FVector::OneVector;
				bool bHasTransform = false;
				if (!ReadTransform(Object, Path, Location, Rotation, Scale, bHasTransform))
				{
					return false;
				}
				// Decided after the shapes and components, since one of them may have become the
				// root. An actor that still has none gets a plain scene root only if it has a
				// placement to hold.
				if (!Actor->GetRootComponent() && bHasTransform)
				{
					USceneComponent* Root =
					    NewObject<USceneComponent>(Actor, TEXT("DefaultSceneRoot"), RF_Transactional);
					Actor->AddInstanceComponent(Root);
					Actor->SetRootComponent(Root);
				}
				if (USceneComponent* Root = Actor->GetRootComponent())
				{
					// The actor's placement is its root's relative transform. It is written after
					// the components, so it replaces a transform that the root's own component
					// entry gave, and omitted fields count as zero location, zero rotation and
					// scale 1.
					Root->SetRelativeScale3D(Scale);
					Root->SetRelativeLocationAndRotation(Location, Rotation);
				}

				TSharedPtr<FJsonObject> Camera;
				// Read after the components, because ReadCamera searches the actor for a camera
				// component and that may come from the list above.
				if (!Reader.GetObject(Object, Path, TEXT("camera"), Camera) ||
				    (Camera.IsValid() && !ReadCamera(Actor, Camera, FAssetFileReader::Join(Path, TEXT("camera")))))
				{
					return false;
				}

				TSharedPtr<FJsonObject> Properties;
				if (!Reader.GetObject(Object, Path, TEXT("properties"), Properties))
				{
					return false;
				}
				if (Properties.IsValid())
				{
					// Queued after the actor's components have queued theirs, so in the late pass
					// the actor's own properties are applied after those of its components.
					PendingProperties.Add({Actor, Properties, FAssetFileReader::Join(Path, TEXT("properties"))});
				}
				return true;
			}

			/** Attaches a new scene component to the actor's root, or makes it the root when the actor has none. */
			void PlaceSceneComponent(AActor* Actor, USceneComponent* Component, USceneComponent* Parent)
			{
				// An explicit parent comes first, even when the actor has no root yet. Without a
				// parent the component becomes the missing root or hangs under the present one;
				// the last test keeps a root from being attached to itself.
				if (Parent)
				{
					Component->SetupAttachment(Parent);
				}
				else if (!Actor->GetRootComponent())
				{
					Actor->SetRootComponent(Component);
				}
				else if (Actor->GetRootComponent() != Component)
				{
					Component->SetupAttachment(Actor->GetRootComponent());
				}
			}

			/** The primitive fields of an actor ("box", "plane", "sphere", "cylinder"), each a shape component named
			 * after its kind. */
			bool ReadShapes(AActor* Actor, const TSharedPtr<FJsonObject>& Object, const FString& Path)
			{
				struct FShapeField
				{
					const TCHAR* Key;
					const TCHAR* ComponentName;
					UClass* Class;
				};
				// The order of this table, not of the file, decides the order of creation. On an
				// actor without a root that has both a sphere and a box, Box becomes the root and
				// Sphere is attached to it.
				const FShapeField Fields[] = {
				    {TEXT("box"), TEXT("Box"), UBoxComponent::StaticClass()},
				    {TEXT("plane"), TEXT("Plane"), UPlaneComponent::StaticClass()},
				    {TEXT("sphere"), TEXT("Sphere"), USphereComponent::StaticClass()},
				    {TEXT("cylinder"), TEXT("Cylinder"), UCylinderComponent::StaticClass()},
				};
				for (const FShapeField& Field : Fields)
				{
					TSharedPtr<FJsonObject> Shape;
					if (!Reader.GetObject(Object, Path, Field.Key, Shape))
					{
						return false;
					}
					if (!Shape.IsValid())
					{
						continue;
					}
					const FString ShapePath = FAssetFileReader::Join(Path, Field.Key);
					// The actor's class may already have made an object of this name in its
					// constructor, and a new object must not take its place.
					if (StaticFindObjectFast(nullptr, Actor, FName(Field.ComponentName)))
					{
						return Reader.Fail(
						    ShapePath,
						    FString::Printf(TEXT("the actor already has a component named %s"), Field.ComponentName));
					}
					UShapeComponent* Component =
					    NewObject<UShapeComponent>(Actor, Field.Class, Field.ComponentName, RF_Transactional);
					Actor->AddInstanceComponent(Component);
					PlaceSceneComponent(Actor, Component, nullptr);
					// The field check runs first, so the size and look readers only see a section
					// that passed it. The component already exists by then, but a failure ends the
					// whole map read.
					if (!CheckShapeFields(Component, Shape, ShapePath) || !ReadShapeSize(Component, Shape, ShapePath) ||
					    !ReadShapeLook(Component, Shape, ShapePath))
					{
						return false;
					}
				}
				return true;
			}

			/** Every shape takes "color" and "unlit"; each kind has its own size fields. */
			bool CheckShapeFields(const UShapeComponent* Component, const TSharedPtr<FJsonObject>& Shape,
			                      const FString& Path)
			{
				if (Component->IsA<USphereComponent>())
				{
					return Reader.CheckFields(Shape, Path, {TEXT("radius"), TEXT("color"), TEXT("unlit")});
				}
				if (Component->IsA<UCylinderComponent>())
				{
					return Reader.CheckFields(Shape, Path,
					                          {TEXT("radius"), TEXT("halfHeight"), TEXT("color"), TEXT("unlit")});
				}
				// Boxes and planes share this list, since both are sized by an extent. Their
				// number of elements differs, which ReadShapeSize handles.
				return Reader.CheckFields(Shape, Path, {TEXT("extent"), TEXT("color"), TEXT("unlit")});
			}

			/** A size that must be a number above zero. */
			bool ReadPositive(const TSharedPtr<FJsonObject>& Shape, const FString& Path, const TCHAR* Key, float& Out)
			{
				// Starts from the caller's value, so an absent field keeps the current size. That
				// value goes through the same check as one from the file.
				double Value = Out;
				if (!Reader.GetNumber(Shape, Path, Key, Value))
				{
					return false;
				}
				// Written as a negated comparison so that a value that is not a number fails as
				// well.
				if (!(Value > 0.0))
				{
					return Reader.Fail(FAssetFileReader::Join(Path, Key), TEXT("expected a number above 0"));
				}
				Out = float(Value);
				return true;
			}

			// Each kind starts from the size its component already has, so an empty section such
			// as "sphere": {} gives a shape of the default size.
			bool ReadShapeSize(UShapeComponent* Component, const TSharedPtr<FJsonObject>& Shape, const FString& Path)
			{
				if (UBoxComponent* Box = Cast<UBoxComponent>(Component))
				{
					FVector Extent = Box->GetUnscaledBoxExtent();
					const TSharedPtr<FJsonValue> Value = Shape->TryGetField(TEXT("extent"));
					if (Value.IsValid() &&
					    !ReadNumbers(Value, FAssetFileReader::Join(Path, TEXT("extent")), false, &Extent))
					{
						return false;
					}
					Box->SetBoxExtent(Extent);
				}
				else if (UPlaneComponent* Plane = Cast<UPlaneComponent>(Component))
				{
					// A plane has two extents while ReadNumbers demands three, so the general
					// struct import reads them.
					FVector2D Extent = Plane->GetUnscaledPlaneExtent();
					if (const TSharedPtr<FJsonValue> Value = Shape->TryGetField(TEXT("extent")))
					{
						FString Reason;
						if (!HostJson::ImportStructValue(TBaseStructure<FVector2D>::Get(), &Extent, Value, Component,
						                                 nullptr, Reason))
						{
							return Reader.Fail(FAssetFileReader::Join(Path, TEXT("extent")), Reason);
						}
					}
					Plane->SetPlaneExtent(Extent);
				}
				else if (USphereComponent* Sphere = Cast<USphereComponent>(Component))
				{
					float Radius = Sphere->GetUnscaledSphereRadius();
					if (!ReadPositive(Shape, Path, TEXT("radius"), Radius))
					{
						return false;
					}
					Sphere->SetSphereRadius(Radius);
				}
				else if (UCylinderComponent* Cylinder = Cast<UCylinderComponent>(Component))
				{
					float Radius = Cylinder->GetUnscaledCylinderRadius();
					float HalfHeight = Cylinder->GetUnscaledCylinderHalfHeight();
					// Both sizes are read and checked before either is set; a bad halfHeight
					// leaves the cylinder as it was.
					if (!ReadPositive(Shape, Path, TEXT("radius"), Radius) ||
					    !ReadPositive(Shape, Path, TEXT("halfHeight"), HalfHeight))
					{
						return false;
					}
					Cylinder->SetCylinderSize(Radius, HalfHeight);
				}
				return true;
			}

			bool ReadShapeLook(UShapeComponent* Component, const TSharedPtr<FJsonObject>& Shape, const FString& Path)
			{
				if (const TSharedPtr<FJsonValue> Color = Shape->TryGetField(TEXT("color")))
				{
					FString Reason;
					// The import writes into the component's colour directly, so an absent field
					// keeps the colour the component was made with.
					if (!HostJson::ImportStructValue(TBaseStructure<FColor>::Get(), &Component->ShapeColor, Color,
					                                 Component, nullptr, Reason))
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("color")), Reason);
					}
				}
				bool bUnlit = Component->bUnlit;
				if (!Reader.GetBool(Shape, Path, TEXT("unlit"), bUnlit))
				{
					return false;
				}
				Component->bUnlit = bUnlit;
				return true;
			}

			// Applies the camera section to the first camera component found on the actor. Values
			// not given in the file keep those of the component, and the sensor and focal length
			// fields are accepted only for a cine camera.
			bool ReadCamera(AActor* Actor, const TSharedPtr<FJsonObject>& Camera, const FString& Path)
			{
				if (!Reader.CheckFields(Camera, Path,
				                        {TEXT("fieldOfView"), TEXT("aspectRatio"), TEXT("constrainAspectRatio"),
				                         TEXT("sensorWidth"), TEXT("sensorHeight"), TEXT("focalLength"),
				                         TEXT("autoActivateForPlayer")}))
				{
					return false;
				}
				FString AutoActivate;
				if (!Reader.GetString(Camera, Path, TEXT("autoActivateForPlayer"), AutoActivate))
				{
					return false;
				}
				// Presence is tested separately because an absent field and an empty string both
				// leave AutoActivate empty. Only the absent one is accepted; an empty string is
				// reported as an unknown player.
				if (Camera->HasField(TEXT("autoActivateForPlayer")))
				{
					ACameraActor* CameraActor = Cast<ACameraActor>(Actor);
					if (!CameraActor)
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("autoActivateForPlayer")),
						                   TEXT("only a camera actor activates for a player"));
					}
					int32 Player = INDEX_NONE;
					if (AutoActivate != TEXT("Disabled"))
					{
						for (int32 Index = 0; Index < 8; ++Index)
						{
							if (AutoActivate == FString::Printf(TEXT("Player%d"), Index))
							{
								Player = Index;
							}
						}
						if (Player == INDEX_NONE)
						{
							return Reader.Fail(
							    FAssetFileReader::Join(Path, TEXT("autoActivateForPlayer")),
							    FString::Printf(TEXT("'%s' is not Disabled or Player0 .. Player7"), *AutoActivate));
						}
					}
					// The enum counts Disabled as 0 and Player0 as 1. INDEX_NONE is -1, so
					// Disabled gives 0, Player0 gives 1 and Player7 gives 8.
					CameraActor->AutoActivateForPlayer = EAutoReceiveInput::Type(Player + 1);
				}
				UCameraComponent* Component = Actor->FindComponentByClass<UCameraComponent>();
				if (!Component)
				{
					return Reader.Fail(
					    Path, FString::Printf(TEXT("a %s has no camera component"), *Actor->GetClass()->GetName()));
				}
				UCineCameraComponent* Cine = Cast<UCineCameraComponent>(Component);

				// The component's own values are the starting point, so a section that gives only
				// aspectRatio leaves the field of view alone.
				double FieldOfView = Component->FieldOfView;
				double AspectRatio = Component->AspectRatio;
				bool bConstrain = Component->bConstrainAspectRatio;
				if (!Reader.GetNumber(Camera, Path, TEXT("fieldOfView"), FieldOfView) ||
				    !Reader.GetNumber(Camera, Path, TEXT("aspectRatio"), AspectRatio) ||
				    !Reader.GetBool(Camera, Path, TEXT("constrainAspectRatio"), bConstrain))
				{
					return false;
				}
				// Refused rather than ignored, since the lens values would override them. If both
				// fields are present, the error names fieldOfView.
				if (Cine && (Camera->HasField(TEXT("fieldOfView")) || Camera->HasField(TEXT("aspectRatio"))))
				{
					return Reader.Fail(FAssetFileReader::Join(Path, Camera->HasField(TEXT("fieldOfView"))
					                                                    ? TEXT("fieldOfView")
					                                                    : TEXT("aspectRatio")),
					                   TEXT("a cine camera's field of view and aspect ratio follow from sensorWidth, "
					                        "sensorHeight and focalLength"));
				}
				// The negated range also turns away a value that is not a number. The check covers
				// the component's own value when the file gives none.
				if (!(FieldOfView > 0.0 && FieldOfView < 360.0))
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("fieldOfView")),
					                   TEXT("must be above 0 and below 360 degrees"));
				}
				if (!(AspectRatio > 0.0))
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("aspectRatio")), TEXT("must be above 0"));
				}
				// On a cine camera these write back what the component already had, because both
				// fields were refused above; its picture is decided by the filmback and focal
				// length further down.
				Component->SetFieldOfView(float(FieldOfView));
				Component->SetAspectRatio(float(AspectRatio));
				Component->SetConstraintAspectRatio(bConstrain);

				const TCHAR* CineFields[] = {TEXT("sensorWidth"), TEXT("sensorHeight"), TEXT("focalLength")};
				for (const TCHAR* Field : CineFields)
				{
					// A plain camera has no sensor or lens to set, so the field is reported
					// instead of being dropped without a word.
					if (!Cine && Camera->HasField(Field))
					{
						return Reader.Fail(FAssetFileReader::Join(Path, Field),
						                   FString::Printf(TEXT("only a cine camera has a %s"), Field));
					}
				}
				if (Cine)
				{
					// Works on a copy and hands it back whole, so the component sees the new width
					// and height together. A sensor 36 wide and 24 high with a focal length of 18
					// gives a horizontal field of view of 90 degrees and an aspect ratio of 1.5.
					FCameraFilmbackSettings Filmback = Cine->Filmback;
					double Width = Filmback.SensorWidth;
					double Height = Filmback.SensorHeight;
					double FocalLength = Cine->CurrentFocalLength;
					if (!Reader.GetNumber(Camera, Path, TEXT("sensorWidth"), Width) ||
					    !Reader.GetNumber(Camera, Path, TEXT("sensorHeight"), Height) ||
					    !Reader.GetNumber(Camera, Path, TEXT("focalLength"), FocalLength))
					{
						return false;
					}
					// Runs parallel to Values: the two must keep the same order, or an error would
					// name the wrong field.
					const TCHAR* Positive[] = {TEXT("sensorWidth"), TEXT("sensorHeight"), TEXT("focalLength")};
					const double Values[] = {Width, Height, FocalLength};
					for (int32 Index = 0; Index < 3; ++Index)
					{
						if (!(Values[Index] > 0.0))
						{
							return Reader.Fail(FAssetFileReader::Join(Path, Positive[Index]),
							                   TEXT("must be above 0 millimetres"));
						}
					}
					Filmback.SensorWidth = float(Width);
					Filmback.SensorHeight = float(Height);
					Cine->SetFilmback(Filmback);
					Cine->SetCurrentFocalLength(float(FocalLength));
				}
				return true;
			}

			// An entry either changes a component the actor already has or adds a new one. A name
			// alone must match an existing component; a class alone adds one under a generated
			// name; with both, an existing component of that name is reused if it is of that
			// class, and otherwise a new one is made.
			bool ReadComponent(AActor* Actor, const TSharedPtr<FJsonValue>& Entry, const FString& Path)
			{
				if (!Entry.IsValid() || Entry->Type != EJson::Object)
				{
					return Reader.Fail(
					    Path, FString::Printf(TEXT("expected an object, got %s"), *HostJson::DescribeJson(Entry)));
				}
				const TSharedPtr<FJsonObject> Object = Entry->AsObject();
				if (!Reader.CheckFields(Object, Path,
				                        {TEXT("class"), TEXT("name"), TEXT("attachTo"), TEXT("location"),
				                         TEXT("rotation"), TEXT("scale"), TEXT("properties")}))
				{
					return false;
				}

				FString ClassName;
				FString Name;
				FString AttachTo;
				if (!Reader.GetString(Object, Path, TEXT("class"), ClassName) ||
				    !Reader.GetString(Object, Path, TEXT("name"), Name) ||
				    !Reader.GetString(Object, Path, TEXT("attachTo"), AttachTo))
				{
					return false;
				}
				if (ClassName.IsEmpty() && Name.IsEmpty())
				{
					return Reader.Fail(
					    Path,
					    TEXT("a component needs a class (a new component) or a name (one the actor already has)"));
				}
				if (!Name.IsEmpty() && !IsValidObjectName(Name))
				{
					return Reader.Fail(FAssetFileReader::Join(Path, TEXT("name")),
					                   FString::Printf(TEXT("'%s' is not a valid name"), *Name));
				}

				// The cast gives null both when the name is free and when it belongs to something
				// other than a component. The second case is caught before creation below.
				UActorComponent* Existing =
				    Name.IsEmpty() ? nullptr
				                   : Cast<UActorComponent>(StaticFindObjectFast(nullptr, Actor, FName(*Name)));
				UClass* Class = nullptr;
				if (!ClassName.IsEmpty())
				{
					FString Reason;
					Class = ResolveClass(ClassName, UActorComponent::StaticClass(), Reason);
					if (!Class)
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("class")), Reason);
					}
					if (Class->HasAnyClassFlags(CLASS_Abstract))
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("class")),
						                   FString::Printf(TEXT("class %s is abstract"), *ClassName));
					}
					// A component of a class derived from the named one passes, so an entry may
					// give a base class of what the actor's constructor made.
					if (Existing && !Existing->IsA(Class))
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("name")),
						                   FString::Printf(TEXT("the actor already has a %s named %s"),
						                                   *Existing->GetClass()->GetName(), *Name));
					}
				}
				else if (!Existing)
				{
					return Reader.Fail(
					    FAssetFileReader::Join(Path, TEXT("name")),
					    FString::Printf(TEXT("the actor has no component named %s (give a class to add one)"), *Name));
				}

				UActorComponent* Component = Existing;
				if (!Component)
				{
					const FName ComponentName = Name.IsEmpty() ? MakeUniqueObjectName(Actor, Class) : FName(*Name);
					// Existing was null, so whatever is found here is not a component. Creating
					// over it would take that object's place.
					if (!Name.IsEmpty() && StaticFindObjectFast(nullptr, Actor, ComponentName))
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("name")),
						                   FString::Printf(TEXT("the actor already has an object named %s"), *Name));
					}
					Component = NewObject<UActorComponent>(Actor, Class, ComponentName, RF_Transactional);
					Actor->AddInstanceComponent(Component);
				}

				USceneComponent* Scene = Cast<USceneComponent>(Component);
				USceneComponent* Parent = nullptr;
				if (!AttachTo.IsEmpty())
				{
					// Only the actor's own objects are searched, and only those that exist by now;
					// a component listed further down is not found.
					Parent = Cast<USceneComponent>(StaticFindObjectFast(nullptr, Actor, FName(*AttachTo)));
					if (!Scene)
					{
						return Reader.Fail(FAssetFileReader::Join(Path, TEXT("attachTo")),
						                   TEXT("only a scene component can be attached"));
					}
					// Attaching to itself or to one of its own children would close a loop. If B
					// hangs under A, an entry for A with attachTo B is refused.
					if (!Parent || Parent == Scene || Parent->IsAttachedTo(Scene))
					{
						return Reader.Fail(
						    FAssetFileReader::Join(Path, TEXT("attachTo")),
						    FString::Printf(TEXT("no other scene component named %s on this actor"), *AttachTo));
					}
				}

				FVector Location = FVector::ZeroVector;
				FRotator Rotation = FRotator::ZeroRotator;
				FVector Scale = FVector::OneVector;
				bool bHasTransform = false;
				if (!ReadTransform(Object, Path, Location, Rotation, Scale, bHasTransform))
				{
					return false;
				}
				if (bHasTransform && !Scene)
				{
					return Reader.Fail(Path, TEXT("only a scene component has a location, rotation or scale"));
				}
				if (Scene)
				{
					// An existing component moves only when attachTo asks for it. A new one needs
					// a place either way: under Parent, under the root or as the root.
					if (!Existing || Parent)
					{
						PlaceSceneComponent(Actor, Scene, Parent);
					}
					// With no placement fields an existing component keeps its transform. One
					// field is enough to write all three: an entry with only a location also sets
					// the rotation to zero and the scale to 1.
					if (bHasTransform)
					{
						Scene->SetRelativeScale3D(Scale);
						Scene->SetRelativeLocationAndRotation(Location, Rotation);
					}
				}

				TSharedPtr<FJsonObject> Properties;
				if (!Reader.GetObject(Object, Path, TEXT("properties"), Properties))
				{
					return false;
				}
				if (Properties.IsValid())
				{
					// Queued like an actor's properties, since a component may also refer to
					// actors that come later in the file.
					PendingProperties.Add({Component, Properties, FAssetFileReader::Join(Path, TEXT("properties"))});
				}
				return true;
			}

			// Turns the text of an object property into an object. The level's own objects come
			// first, so a bare name means an actor of this map even if an object elsewhere has the
			// same name. The result is null when nothing matches.
			UObject* ResolveReference(const FString& Reference) const
			{
				// The level search needs a plain object name; a path with slashes or dots goes on
				// to the lookup below.
				if (IsValidObjectName(Reference))
				{
					if (UObject* Actor = StaticFindObjectFast(nullptr, Level, FName(*Reference)))
					{
						return Actor;
					}
				}
				// An object path: an asset that is not loaded yet loads with its package, and a package name alone
				// ("/Game/Materials/MPC_Show") names the asset called like the package.
				return Reference.StartsWith(TEXT("/"))
				           ? StaticLoadObject(UObject::StaticClass(), nullptr, *Reference, nullptr, LOAD_NoWarn)
				           : StaticFindObject(nullptr, nullptr, *Reference);
			}

			// Copies each field of the queued section into the property of the same name. An
			// unknown name is an error, so a misspelt property does not go unnoticed. Fields
			// already written stay written when a later one fails.
			bool ApplyProperties(const FPendingProperties& Pending)
			{
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Pending.Properties->Values)
				{
					const FString FieldPath = FAssetFileReader::Join(Pending.Path, *Field.Key);
					const FProperty* Property = Pending.Object->GetClass()->FindPropertyByName(FName(*Field.Key));
					if (!Property)
					{
						return Reader.Fail(FieldPath,
						                   FString::Printf(TEXT("%s has no property %s"),
						                                   *Pending.Object->GetClass()->GetName(), *Field.Key));
					}
					FString Reason;
					// The import gets the address of the property's value inside the object, so
					// Property must belong to that object's class, as the lookup above ensures.
					// The lambda lets it resolve references against this level.
					if (!HostJson::ImportValue(
					        Property, Property->ContainerPtrToValuePtr<void>(Pending.Object), Field.Value,
					        Pending.Object, [this](const FString& Reference) { return ResolveReference(Reference); },
					        Reason))
					{
						return Reader.Fail(FieldPath, Reason);
					}
				}
				return true;
			}

			// Declares one streaming level on the world. A plain string is the short form and
			// leaves every flag false, which means a dynamic level that is neither loaded nor
			// visible at first.
			bool ReadSubLevel(const TSharedPtr<FJsonValue>& Entry, const FString& Path)
			{
				FString PackageName;
				bool bInitiallyLoaded = false;
				bool bInitiallyVisible = false;
				bool bAlwaysLoaded = false;
				bool bBlockOnLoad = false;
				// Where errors about the name are reported: the entry itself in the short form,
				// its package field in the object form.
				FString PackageField = Path;
				if (Entry.IsValid() && Entry->Type == EJson::String)
				{
					PackageName = Entry->AsString();
				}
				else if (Entry.IsValid() && Entry->Type == EJson::Object)
				{
					const TSharedPtr<FJsonObject> Object = Entry->AsObject();
					PackageField = FAssetFileReader::Join(Path, TEXT("package"));
					if (!Reader.CheckFields(Object, Path,
					                        {TEXT("package"), TEXT("initiallyLoaded"), TEXT("initiallyVisible"),
					                         TEXT("alwaysLoaded"), TEXT("blockOnLoad")}) ||
					    !Reader.GetString(Object, Path, TEXT("package"), PackageName, true) ||
					    !Reader.GetBool(Object, Path, TEXT("initiallyLoaded"), bInitiallyLoaded) ||
					    !Reader.GetBool(Object, Path, TEXT("initiallyVisible"), bInitiallyVisible) ||
					    !Reader.GetBool(Object, Path, TEXT("alwaysLoaded"), bAlwaysLoaded) ||
					    !Reader.GetBool(Object, Path, TEXT("blockOnLoad"), bBlockOnLoad))
					{
						return false;
					}
				}
				else
				{
					return Reader.Fail(Path, FString::Printf(TEXT("expected a package name or an object, got %s"),
					                                         *HostJson::DescribeJson(Entry)));
				}

				if (!FPackageName::IsValidLongPackageName(PackageName))
				{
					return Reader.Fail(
					    PackageField, FString::Printf(TEXT("'%s' is not a long package name such as /Game/Maps/Forest"),
					                                  *PackageName));
				}
				// Package names do not depend on case, so the comparison ignores it here and in
				// the duplicate search below.
				if (PackageName.Equals(Package->GetName(), ESearchCase::IgnoreCase))
				{
					return Reader.Fail(PackageField, TEXT("a map cannot stream itself"));
				}
				FString Filename;
				// Existing is not enough: the package may be another kind of asset, and only a
				// file with the map extension can be streamed as a level.
				if (!FPackageName::DoesPackageExist(PackageName, nullptr, &Filename) ||
				    !Filename.EndsWith(FPackageName::GetMapPackageExtension()))
				{
					return Reader.Fail(PackageField, FString::Printf(TEXT("no map %s"), *PackageName));
				}
				// Compares with the levels added so far, so the second of two equal entries is the
				// one reported.
				for (ULevelStreaming* Other : World->GetStreamingLevels())
				{
					if (Other->GetWorldAssetPackageName().Equals(PackageName, ESearchCase::IgnoreCase))
					{
						return Reader.Fail(PackageField, FString::Printf(TEXT("%s is streamed twice"), *PackageName));
					}
				}

				// The class carries the behaviour: the constructor of the always loaded kind
				// requests loading and visibility, while a dynamic level waits to be asked.
				UClass* StreamingClass =
				    bAlwaysLoaded ? ULevelStreamingAlwaysLoaded::StaticClass() : ULevelStreamingDynamic::StaticClass();
				ULevelStreaming* StreamingLevel = NewObject<ULevelStreaming>(
				    World, StreamingClass, MakeUniqueObjectName(World, StreamingClass), RF_Transactional);
				StreamingLevel->SetWorldAssetByPackageName(FName(*PackageName));
				// alwaysLoaded outranks the two initial flags, which keeps them in agreement with
				// the requests that the class's constructor makes.
				StreamingLevel->bInitiallyLoaded = bInitiallyLoaded || bAlwaysLoaded;
				StreamingLevel->bInitiallyVisible = bInitiallyVisible || bAlwaysLoaded;
				StreamingLevel->bShouldBlockOnLoad = bBlockOnLoad;
				World->AddStreamingLevel(StreamingLevel);
				return true;
			}

			// Belongs to the calling function and outlives this object, which is why the error can
			// still be fetched after the map reader is gone.
			FAssetFileReader& Reader;
			UPackage* Package;
			/** The map's own name (its file's), which the world is named after even in a play-in-editor package. */
			FString MapName;
			// World and Level are null until Read creates them, and the other methods rely on
			// that. Both live in the package, not in this reader.
			UWorld* World = nullptr;
			ULevel* Level = nullptr;
			// Filled by ReadActor and ReadComponent and worked through once by Read, in the order
			// of filling.
			TArray<FPendingProperties> PendingProperties;
		};

		// Builds an enum whose values are the positions in the list: Red, Green and Blue become 0,
		// 1 and 2. Inserting or moving an entry therefore changes the values of those after it. An
		// entry is a plain name or an object with more details.
		bool ReadEnumAsset(FAssetFileReader& Reader, UPackage* Package, const TSharedPtr<FJsonObject>& Enum)
		{
			if (!Reader.CheckFields(Enum, TEXT("enum"), {TEXT("entries")}))
			{
				return false;
			}
			const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
			if (!Reader.GetArray(Enum, TEXT("enum"), TEXT("entries"), Entries))
			{
				return false;
			}
			if (!Entries || Entries->Num() == 0)
			{
				return Reader.Fail(TEXT("enum.entries"), TEXT("an enum needs at least one entry"));
			}
			TArray<FRuntimeEnumEntry> Built;
			for (int32 Index = 0; Index < Entries->Num(); ++Index)
			{
				const FString Path = FAssetFileReader::Index(TEXT("enum.entries"), Index);
				const TSharedPtr<FJsonValue>& Entry = (*Entries)[Index];
				// The reference stays good for this round because nothing else is added to Built
				// until the next one.
				FRuntimeEnumEntry& Out = Built[Built.AddDefaulted()];
				Out.Value = Index;
				if (Entry.IsValid() && Entry->Type == EJson::String)
				{
					Out.Name = Entry->AsString();
				}
				else if (Entry.IsValid() && Entry->Type == EJson::Object)
				{
					const TSharedPtr<FJsonObject> Object = Entry->AsObject();
					if (!Reader.CheckFields(Object, Path,
					                        {TEXT("name"), TEXT("displayName"), TEXT("tooltip"), TEXT("hidden")}) ||
					    !Reader.GetString(Object, Path, TEXT("name"), Out.Name, true) ||
					    !Reader.GetString(Object, Path, TEXT("displayName"), Out.DisplayName) ||
					    !Reader.GetString(Object, Path, TEXT("tooltip"), Out.ToolTip) ||
					    !Reader.GetBool(Object, Path, TEXT("hidden"), Out.bHidden))
					{
						return false;
					}
				}
				else
				{
					return Reader.Fail(Path, FString::Printf(TEXT("expected an entry name or an object, got %s"),
					                                         *HostJson::DescribeJson(Entry)));
				}
				// The double colon separates an enum's name from its entry in a full name such as
				// EMode::Fast, so an entry must not contain it.
				if (!IsValidObjectName(Out.Name) || Out.Name.Contains(TEXT("::")))
				{
					return Reader.Fail(Path, FString::Printf(TEXT("'%s' is not a valid entry name"), *Out.Name));
				}
				// The last element is the entry being checked, so the search stops just before it.
				// Case is ignored: Red and red count as the same entry.
				for (int32 Other = 0; Other < Built.Num() - 1; ++Other)
				{
					if (Built[Other].Name.Equals(Out.Name, ESearchCase::IgnoreCase))
					{
						return Reader.Fail(Path, FString::Printf(TEXT("entry %s is listed twice"), *Out.Name));
					}
				}
				// Without a display name the entry shows its plain name; this also covers the
				// short string form.
				if (Out.DisplayName.IsEmpty())
				{
					Out.DisplayName = Out.Name;
				}
			}
			// Reached only when all entries have passed, so a faulty list leaves no enum behind.
			// The enum takes the package's short name: /Game/Data/EMode holds EMode.
			CreateRuntimeEnum(Package, FName(*FPackageName::GetShortName(Package->GetName())), Built);
			return true;
		}
	} // namespace

	// Reads a map file into Package. Returns false with the reason in OutError if the document
	// cannot be read or any part of the map is refused.
	bool ReadMapFile(UPackage* Package, const FString& Filename, FString& OutError)
	{
		FAssetFileReader Reader(Filename);
		TSharedPtr<FJsonObject> Root;
		bool bRead = Reader.ReadDocument(Root);
		if (bRead)
		{
			// The world is named after the file, not after Package, because the package can have
			// another name during play in editor.
			FMapReader Map(Reader, Package, FPaths::GetBaseFilename(Filename));
			bRead = Map.Read(Root);
		}
		if (bRead)
		{
			// The document is kept only for a map that was read in full.
			KeepSourceDocument(Package, Root, Filename);
		}
		OutError = Reader.GetError();
		return bRead;
	}

	// Reads an asset file that holds either a blueprint class or an enum. The package's short name
	// gives the object its name, with _C added for a class: /Game/Props/Door yields Door_C.
	bool ReadHostAsset(UPackage* Package, const FString& Filename, FString& OutError)
	{
		FAssetFileReader Reader(Filename);
		TSharedPtr<FJsonObject> Root;
		bool bRead = Reader.ReadDocument(Root);
		if (bRead)
		{
			TSharedPtr<FJsonObject> Section;
			const FString AssetName = FPackageName::GetShortName(Package->GetName());
			if (!Reader.CheckFields(Root, FString(), {TEXT("blueprint"), TEXT("enum")}))
			{
				bRead = false;
			}
			else if (Root->HasField(TEXT("blueprint")))
			{
				// GetObject must run first, as it fills the Section that the class is built from.
				// A null class means failure, with the reason held by the reader.
				bRead = Reader.GetObject(Root, FString(), TEXT("blueprint"), Section) &&
				        BuildBlueprintClass(Reader, Section, TEXT("blueprint"), Package, AssetName + TEXT("_C"),
				                            AActor::StaticClass(), UObject::StaticClass(), false) != nullptr;
			}
			else
			{
				bRead =
				    Reader.GetObject(Root, FString(), TEXT("enum"), Section) && ReadEnumAsset(Reader, Package, Section);
			}
		}
		OutError = Reader.GetError();
		return bRead;
	}
} // namespace HostMaps
