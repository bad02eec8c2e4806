// Stands in for the property editor's IDetailCustomization: a class's own layout of its details panel. The panel makes
// one instance per layout (through the factory registered for the class) and keeps it while the layout lives, so
// widgets may bind to it through "this".
#pragma once

#include "CoreMinimal.h"

class IDetailLayoutBuilder;

class PROPERTYEDITOR_API IDetailCustomization : public TSharedFromThis<IDetailCustomization>
{
public:
	virtual ~IDetailCustomization() = default;

	virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) = 0;
	virtual void CustomizeDetails(const TSharedPtr<IDetailLayoutBuilder>& DetailBuilder)
	{
		CustomizeDetails(*DetailBuilder);
	}
};
