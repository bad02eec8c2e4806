// What the customisation tests share: a details panel of chosen objects, the edited level's actors and components,
// and the undo buffer's last step.
#pragma once

#include "CoreMinimal.h"
#include "Editor.h"
#include "Editor/TransBuffer.h"
#include "Engine/World.h"
#include "Framework/WidgetTreeQuery.h"
#include "GameFramework/Actor.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "SDetailsView.h"
#include "TestSupport/EngineText.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace PivoraTest
{
	inline TSharedRef<SDetailsView> OpenPanel(const TArray<UObject*>& Objects)
	{
		FPropertyEditorModule& PropertyEditor =
		    FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
		TSharedRef<SDetailsView> View =
		    StaticCastSharedRef<SDetailsView>(PropertyEditor.CreateDetailView(FDetailsViewArgs()));
		View->SetObjects(Objects);
		return View;
	}

	// The component of that class on the edited level's actor of that name; a fatal failure in the caller when
	// there is none.
	template <class T> T* EditedComponent(const TCHAR* ActorName)
	{
		AActor* Actor = FindActor(GEditor->GetEditorWorld()->PersistentLevel, ActorName);
		return Actor ? Actor->FindComponentByClass<T>() : nullptr;
	}

	// The namespace and key of the text the panel's text block showing Text was given, as "Namespace/Key".
	inline std::string TextKeyOf(const TSharedRef<SWidget>& Root, const FString& Text)
	{
		const TSharedPtr<STextBlock> Block = FWidgetTreeQuery::FindTextBlock(Root, Text);
		if (!Block)
		{
			return "no text block";
		}
		const FText& Shown = Block->GetText();
		return ToUtf8(FTextInspector::GetNamespace(Shown).Get(TEXT("-"))) + "/" +
		       ToUtf8(FTextInspector::GetKey(Shown).Get(TEXT("-")));
	}

	// The title of the step the next undo would undo; empty when there is none.
	inline std::string LastUndoTitle()
	{
		const FTransaction* Transaction = GEditor->Trans->GetUndoContext();
		return Transaction ? ToUtf8(Transaction->GetTitle().ToString()) : std::string();
	}
} // namespace PivoraTest
