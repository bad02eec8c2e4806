// The "pivora" projection policy: scene start, view and projection on the game thread, the camera
// step of every frame, and the send of each rendered viewport on the rendering thread.

#include "PivoraProjectionPolicy.h"

#include "FrameStream.h"
#include "Pivora.h"
#include "PivoraChannelDefinition.h"
#include "PivoraLog.h"
#include "PivoraStreamPool.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "CineCameraComponent.h"
#include "Config/IDisplayClusterConfigManager.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "IDisplayCluster.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnitConversion.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/DisplayClusterHelpers.h"
#include "RHIResources.h"

#include <cmath>

const TCHAR* const FPivoraProjectionPolicyFactory::PolicyType = TEXT("pivora");

namespace
{
	// Half a degree in radians.
	constexpr float HalfDegreeInRadians = 0.008726646f;

	// The editor's distance display unit, in which the server's metres are given to the world. Read
	// once per process; centimetres when the editor configuration does not name a unit.
	EUnit DistanceUnit()
	{
		static const EUnit Unit = []
		{
			FString Value;
			if (GConfig && GConfig->GetString(TEXT("/Script/UnrealEd.EditorProjectAppearanceSettings"),
			                                  TEXT("DistanceUnits"), Value, GEditorIni))
			{
				const TOptional<EUnit> Parsed = FUnitConversion::UnitFromString(*Value);
				if (Parsed.IsSet())
				{
					return Parsed.GetValue();
				}
			}
			return EUnit::Centimeters;
		}();
		return Unit;
	}

	// As FUnitConversion::Convert(Value, EUnit::Meters, DistanceUnit()), with the factor taken once: a
	// conversion in doubles is the value times that factor, and an unconverted value is the value times 1.
	float FromMeters(float Value)
	{
		static const double Factor = FUnitConversion::Convert(1.0, EUnit::Meters, DistanceUnit());
		return float(double(Value) * Factor);
	}
} // namespace

FPivoraProjectionPolicy::FPivoraProjectionPolicy(const FString& InViewportId,
                                                 const TMap<FString, FString>& InParameters)
    : ViewportId(InViewportId), Parameters(InParameters)
{
}

FPivoraProjectionPolicy::~FPivoraProjectionPolicy() = default;

void FPivoraProjectionPolicy::StartScene(UWorld* World)
{
	check(IsInGameThread());
	check(World != nullptr);
	Module = &FPivoraModule::Get();
	Module->LoadSchemas(World);
	if (!FindStream())
	{
		return;
	}
	UpdateCameraCopy();
	if (CameraActor.IsValid())
	{
		ViewThroughCopy(World);
	}
}

bool FPivoraProjectionPolicy::FindStream()
{
	IDisplayClusterConfigManager* ConfigManager = IDisplayCluster::Get().GetConfigMgr();
	check(ConfigManager != nullptr);
	const FDisplayClusterConfigurationViewport* Viewport = ConfigManager->GetLocalViewport(ViewportId);
	if (Viewport == nullptr)
	{
		UE_LOG(LogPivoraPolicy, Error, TEXT("Policy '%s' created without corresponding viewport"), *ViewportId);
		return false;
	}
	const int32 RegionWidth = Viewport->Region.W;
	const int32 RegionHeight = Viewport->Region.H;

	TSharedPtr<FFrameStream> Found = Module->m_streamPool->GetStream(ViewportId);
	if (!Found.IsValid() && Module->DiscoverStreams())
	{
		Found = Module->m_streamPool->GetStream(ViewportId);
	}
	if (!Found.IsValid())
	{
		UE_LOG(LogPivoraPolicy, Error, TEXT("Policy '%s' created for unknown stream"), *ViewportId);
		return false;
	}
	// The rendering thread reads Stream without a lock, so it is written only when it really changes.
	if (Stream != Found)
	{
		Stream = Found;
	}
	if (Stream->Width != uint32(RegionWidth) || Stream->Height != uint32(RegionHeight))
	{
		UE_LOG(LogPivoraPolicy, Error, TEXT("Policy '%s' created with incorrect resolution: %dx%d vs expected %dx%d"),
		       *ViewportId, RegionWidth, RegionHeight, int32(Stream->Width), int32(Stream->Height));
		return false;
	}
	return true;
}

void FPivoraProjectionPolicy::UpdateCameraCopy()
{
	const FString& Channel = Stream->Channel;
	const TWeakObjectPtr<ACameraActor> ChannelCamera = UPivoraChannelDefinition::GetChannelCamera(Channel);
	if (ChannelCamera == TemplateCamera || (!ChannelCamera.IsValid() && !TemplateCamera.IsValid()))
	{
		return;
	}
	TemplateCamera = ChannelCamera;
	ACameraActor* Template = TemplateCamera.Get();
	if (Template == nullptr)
	{
		UE_LOG(LogPivoraPolicy, Log, TEXT("Channel '%s' currently not mapped to a camera"), *Channel);
		return;
	}
	UE_LOG(LogPivoraPolicy, Log, TEXT("Channel '%s' currently mapped to camera '%s'"), *Channel, *Template->GetName());

	if (const UPivoraChannelDefinition* Definition = Template->FindComponentByClass<UPivoraChannelDefinition>())
	{
		const bool bVisibleByDefault = Definition->DefaultVisibility == EVisibilty::Visible;
		const int32 Filtered = bVisibleByDefault ? Definition->HiddenActors.Num() : Definition->VisibleActors.Num();
		UE_LOG(LogPivoraPolicy, Log,
		       TEXT("%d cameras registered to channel, filtering %d actors, default visibility '%s'"),
		       int32(UPivoraChannelDefinition::GetChannelCameraNum(Channel)), Filtered,
		       bVisibleByDefault ? TEXT("visible") : TEXT("hidden"));
	}

	FActorSpawnParameters SpawnParameters;
	SpawnParameters.Template = Template;
	AActor* Spawned = Template->GetWorld()->SpawnActor(Template->GetClass(), nullptr, nullptr, SpawnParameters);
	ACameraActor* Copy = Cast<ACameraActor>(Spawned);
	if (Spawned != nullptr && Copy == nullptr)
	{
		CastLogError(*Spawned->GetName(), *ACameraActor::StaticClass()->GetName());
	}
	CameraActor = Copy;
	if (Copy == nullptr)
	{
		return;
	}
	if (UPivoraChannelDefinition* CopyDefinition = Copy->FindComponentByClass<UPivoraChannelDefinition>())
	{
		// The copy is the policy's own: it must never be offered as the channel's camera.
		CopyDefinition->UnregisterCamera();
	}
	// The copy acts for whoever owns the channel camera.
	Copy->SetOwner(Template->GetOwner());
}

void FPivoraProjectionPolicy::ViewThroughCopy(UWorld* World)
{
	APlayerController* Controller = UGameplayStatics::GetPlayerControllerFromID(World, PlayerControllerId);
	if (Controller == nullptr)
	{
		Controller = UGameplayStatics::CreatePlayer(World, -1, true);
		if (Controller == nullptr)
		{
			UE_LOG(LogPivora, Warning, TEXT("Could not set new view target for capturng."));
			return;
		}
		PlayerControllerId = UGameplayStatics::GetPlayerControllerID(Controller);
	}
	Controller->SetViewTargetWithBlend(CameraActor.Get(), 0.0f, VTBlend_Linear, 0.0f, false);
}

void FPivoraProjectionPolicy::EndScene()
{
	check(IsInGameThread());
	CameraActor.Reset();
}

bool FPivoraProjectionPolicy::HandleAddViewport(const FIntPoint& ViewportSize, const uint32 ViewsAmount)
{
	check(IsInGameThread());
	UE_LOG(LogPivoraPolicy, Log, TEXT("Initializing internals for the viewport '%s'"), *ViewportId);
	return true;
}

void FPivoraProjectionPolicy::HandleRemoveViewport()
{
	check(IsInGameThread());
	UE_LOG(LogPivoraPolicy, Log, TEXT("Removing viewport '%s'"), *ViewportId);
}

UCameraComponent* FPivoraProjectionPolicy::GetCameraComponent() const
{
	const ACameraActor* Camera = CameraActor.Get();
	return Camera ? Camera->GetCameraComponent() : nullptr;
}

bool FPivoraProjectionPolicy::CalculateView(const uint32 ViewIdx, FVector& InOutViewLocation,
                                            FRotator& InOutViewRotation, const FVector& ViewOffset,
                                            const float WorldToMeters, const float NCP, const float FCP)
{
	check(IsInGameThread());
	if (const UCameraComponent* Component = GetCameraComponent())
	{
		InOutViewLocation = Component->GetComponentLocation();
		InOutViewRotation = Component->GetComponentRotation();
	}
	else
	{
		InOutViewLocation = FVector::ZeroVector;
		InOutViewRotation = FRotator::ZeroRotator;
	}
	NearClip = NCP;
	FarClip = FCP;
	return true;
}

bool FPivoraProjectionPolicy::GetProjectionMatrix(const uint32 ViewIdx, FMatrix& OutPrjMatrix)
{
	check(IsInGameThread());
	const UCameraComponent* Component = GetCameraComponent();
	if (Component == nullptr || !Stream.IsValid())
	{
		return false;
	}
	const float FieldOfView = Component->FieldOfView;
	const float Aspect = Component->AspectRatio;
	const float ClipLeft = Stream->Clipping[0];
	const float ClipRight = Stream->Clipping[1];
	const float ClipTop = Stream->Clipping[2];
	const float ClipBottom = Stream->Clipping[3];

	const float Horizontal = std::tan(FieldOfView * HalfDegreeInRadians);
	const float Vertical = std::tan(std::atan(Horizontal / Aspect));
	const float Left = NearClip * Horizontal * (2.0f * ClipLeft - 1.0f);
	const float Right = NearClip * Horizontal * (2.0f * ClipRight - 1.0f);
	const float Top = NearClip * Vertical * ((0.5f - ClipTop) * 2.0f);
	const float Bottom = NearClip * Vertical * ((0.5f - ClipBottom) * 2.0f);

	float ShiftX = 0.0f;
	float ShiftY = 0.0f;
	{
		std::lock_guard<std::mutex> Lock(CameraResponsesLock);
		if (!CameraResponses.empty())
		{
			ShiftX = CameraResponses.back().Response.camera.cx;
			ShiftY = CameraResponses.back().Response.camera.cy;
		}
	}

	const FMatrix Projection =
	    DisplayClusterHelpers::math::GetProjectionMatrixFromOffsets(Left, Right, Top, Bottom, NearClip, FarClip);
	// Adds the shift times w to the clip coordinates: the image moves by the shift in device units.
	const FMatrix Shift(FPlane(1, 0, 0, 0), FPlane(0, 1, 0, 0), FPlane(0, 0, 1, 0), FPlane(ShiftX, ShiftY, 0, 1));
	OutPrjMatrix = Projection * Shift;
	return true;
}

bool FPivoraProjectionPolicy::IsWarpBlendSupported()
{
	return true;
}

void FPivoraProjectionPolicy::ApplyWarpBlend_RenderThread(const uint32 ViewIdx, FRHICommandListImmediate& RHICmdList,
                                                          FRHITexture2D* SrcTexture, const FIntRect& ViewportRect)
{
	// The rendering thread may run a frame behind the game thread, so the queue can already hold the
	// next frame's record. Each image is sent with the record of the frame it was rendered in: records
	// of earlier frames, whose images went unsent, are dropped, and a later frame's record waits for
	// that frame's image. Pairing by count alone would shift by one for good after any frame that
	// rendered without a record (a frame the server did not request) while the rendering thread lagged.
	PvCameraResponse Response;
	{
		const uint32 RenderFrame = GFrameNumberRenderThread;
		std::lock_guard<std::mutex> Lock(CameraResponsesLock);
		while (!CameraResponses.empty() && int32(CameraResponses.front().FrameNumber - RenderFrame) < 0)
		{
			CameraResponses.pop_front();
		}
		if (CameraResponses.empty() || CameraResponses.front().FrameNumber != RenderFrame)
		{
			return;
		}
		Response = CameraResponses.front().Response;
		CameraResponses.pop_front();
	}
	// Without a stream the record has nowhere to go; taking it keeps the queue from growing.
	if (!Stream.IsValid() || SrcTexture == nullptr)
	{
		return;
	}
	const FIntPoint SourceSize = SrcTexture->GetSizeXY();
	const float InvWidth = 1.0f / float(SrcTexture->GetSizeX());
	const float InvHeight = 1.0f / float(SrcTexture->GetSizeY());
	const float UMin = float(ViewportRect.Min.X) * InvWidth;
	const float UMax = float(ViewportRect.Max.X) * InvWidth;
	const float VMin = float(ViewportRect.Min.Y) * InvHeight;
	const float VMax = float(ViewportRect.Max.Y) * InvHeight;
	Stream->SendFrame_RenderingThread(RHICmdList, Response, SrcTexture, SourceSize, UMin, UMax, VMin, VMax);
}

void FPivoraProjectionPolicy::ApplyCameraData(const PvFrameInfo& FrameInfo, const PvCameraInfo& CameraInfo)
{
	{
		std::lock_guard<std::mutex> Lock(CameraResponsesLock);
		CameraResponses.push_back({GFrameNumber, PvCameraResponse{FrameInfo.tTracked, CameraInfo}});
	}
	ACameraActor* Camera = CameraActor.Get();
	if (Camera == nullptr || CameraInfo.cameraId == 0)
	{
		return;
	}

	if (UCameraComponent* Component = Camera->GetCameraComponent())
	{
		if (UCineCameraComponent* Cine = Cast<UCineCameraComponent>(Component))
		{
			Cine->Filmback.SensorWidth = CameraInfo.sensorWidth;
			Cine->Filmback.SensorHeight = CameraInfo.sensorHeight;
			Cine->CurrentFocalLength = CameraInfo.focalLength;
		}
		else
		{
			Component->SetFieldOfView(std::atan(0.5f / (CameraInfo.focalLength / CameraInfo.sensorWidth)) * 114.59155f);
			Component->SetAspectRatio(CameraInfo.sensorWidth / CameraInfo.sensorHeight);
		}
	}

	USceneComponent* Root = Camera->GetRootComponent();
	if (Root == nullptr)
	{
		return;
	}
	// The server's axes: engine X is its z, engine Y its x, engine Z its y; roll is about its z. The
	// rotation is set first, then the location with the rotation the component now holds.
	Root->SetRelativeLocationAndRotation(Root->GetRelativeLocation(),
	                                     FQuat::MakeFromEuler(FVector(CameraInfo.rz, CameraInfo.rx, CameraInfo.ry)));
	Root->SetRelativeLocationAndRotation(
	    FVector(FromMeters(CameraInfo.z), FromMeters(CameraInfo.x), FromMeters(CameraInfo.y)),
	    Root->GetRelativeRotation());
}

const FFrameStream* FPivoraProjectionPolicy::FindFrameStream(const FPivoraStreamPool& Pool)
{
	// The pool's list only grows, so a stream found stays the first of its name while the list keeps
	// its length and still holds it where it was found.
	const TArray<TSharedPtr<FFrameStream>>& Streams = Pool.GetStreams();
	if (FrameStream.IsValid() && FrameStreamListLength == Streams.Num() && Streams.IsValidIndex(FrameStreamIndex) &&
	    Streams[FrameStreamIndex] == FrameStream)
	{
		return FrameStream.Get();
	}
	FrameStream = Pool.GetStream(ViewportId);
	FrameStreamIndex = FrameStream.IsValid() ? Streams.Find(FrameStream) : INDEX_NONE;
	FrameStreamListLength = Streams.Num();
	return FrameStream.Get();
}

TSharedPtr<IDisplayClusterProjectionPolicy>
FPivoraProjectionPolicyFactory::Create(const FString& InPolicyType, const FString& RHIName, const FString& ViewportId,
                                       const TMap<FString, FString>& InParameters)
{
	UE_LOG(LogPivoraPolicy, Log, TEXT("Instantiating projection policy <%s>..."), *InPolicyType);
	if (!InPolicyType.Equals(PolicyType, ESearchCase::IgnoreCase))
	{
		return nullptr;
	}
	const TSharedPtr<FPivoraProjectionPolicy> Policy = MakeShared<FPivoraProjectionPolicy>(ViewportId, InParameters);
	CreatedPolicies.Add(Policy);
	return Policy;
}
