/*
 * Moves the values of flagged properties between objects and ini sections, as text made and read
 * by each property's own export and import. Loading walks the class's property list and asks
 * GConfig for each value by section, key and file name. Saving walks the same list through a
 * shared visitor, which hands section, key and texts to a callback that writes them to a config
 * cache or a default file. Both directions take the section from one helper, so a saved value is
 * looked up under the heading it was written to.
 */
#include "UObject/Object.h"

#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace
{
	// Picks the section by priority. A CPF_GlobalConfig property uses the path of the class that
	// declares it, so subclasses share one value. Otherwise an instance of a CLASS_PerObjectConfig
	// class gets its own section: object Foo of class Bar reads "Foo Bar". The default object of
	// such a class, and everything else, uses the class path.
	FString ConfigSection(const UObject* Object, const UClass* Class, const FProperty* Property)
	{
		if (Property && Property->HasAnyPropertyFlags(CPF_GlobalConfig) && Property->GetOwnerClass())
		{
			return Property->GetOwnerClass()->GetPathName();
		}
		if (Class->HasAnyClassFlags(CLASS_PerObjectConfig) && !Object->HasAnyFlags(RF_ClassDefaultObject))
		{
			return Object->GetName() + TEXT(" ") + Class->GetName();
		}
		return Class->GetPathName();
	}

	FString ExportConfigValue(const FProperty* Property, const void* Value, UObject* Owner)
	{
		FString Text;
		Property->ExportTextItem(Text, Value, nullptr, Owner, PPF_None);
		return Text;
	}

	// The config values of one object's properties as (section, key, values).
	template <typename FunctionType>
	void ForEachConfigValue(UObject* Object, UClass* Class, uint64 Flags, FunctionType&& Visit)
	{
		for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			// One matching bit is enough when Flags holds several.
			if (!Property->HasAnyPropertyFlags(Flags))
			{
				continue;
			}
			TArray<FString> Values;
			bool bIsArray = false;
			if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
			{
				bIsArray = true;
				FScriptArrayHelper Helper(Array, Property->ContainerPtrToValuePtr<void>(Object));
				for (int32 Index = 0; Index < Helper.Num(); ++Index)
				{
					Values.Add(ExportConfigValue(Array->Inner, Helper.GetRawPtr(Index), Object));
				}
			}
			else
			{
				// A property that is not an array always yields exactly one text, which is why the
				// callbacks may read Values[0] when bIsArray is false. An empty array yields no
				// texts at all.
				Values.Add(ExportConfigValue(Property, Property->ContainerPtrToValuePtr<void>(Object), Object));
			}
			Visit(ConfigSection(Object, Class, Property), Property->GetName(), bIsArray, Values);
		}
	}
} // namespace

// Overwrites only what the config names: a property without a stored value keeps what it already
// holds. A null ConfigClass means the object's own class, a null InFilename the class's config
// file, and a null PropertyToLoad every CPF_Config property.
void UObject::LoadConfig(UClass* ConfigClass, const TCHAR* InFilename, uint32 PropagationFlags,
                         FProperty* PropertyToLoad)
{
	UClass* Class = ConfigClass ? ConfigClass : GetClass();
	if (!Class->HasAnyClassFlags(CLASS_Config) || !GConfig)
	{
		return;
	}
	const FString Filename = InFilename ? FString(InFilename) : Class->GetConfigName();
	if (Filename.IsEmpty())
	{
		return;
	}
	for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (!Property->HasAnyPropertyFlags(CPF_Config) || (PropertyToLoad && Property != PropertyToLoad))
		{
			continue;
		}
		const FString Section = ConfigSection(this, Class, Property);
		const FString Key = Property->GetName();
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			TArray<FString> Values;
			// A count of zero leaves the current elements alone, so a missing key does not empty
			// the array.
			if (GConfig->GetArray(*Section, *Key, Values, Filename) == 0)
			{
				continue;
			}
			FScriptArrayHelper Helper(Array, Property->ContainerPtrToValuePtr<void>(this));
			// The stored list replaces the old elements instead of being appended to them.
			Helper.EmptyValues();
			for (const FString& Value : Values)
			{
				const int32 Index = Helper.AddValue();
				if (!Array->Inner->ImportText(*Value, Helper.GetRawPtr(Index), PPF_None, this))
				{
					UE_LOG(LogObj, Warning, TEXT("Cannot read config value %s=%s in [%s] of %s"), *Key, *Value,
					       *Section, *Filename);
					// The element was added before parsing, so it is taken out again on failure.
					// For an integer array the texts 1, x, 3 end up as the two elements 1 and 3.
					Helper.RemoveValues(Index);
				}
			}
			continue;
		}
		FString Value;
		if (!GConfig->GetString(*Section, *Key, Value, Filename))
		{
			continue;
		}
		if (!Property->ImportText(*Value, Property->ContainerPtrToValuePtr<void>(this), PPF_None, this))
		{
			UE_LOG(LogObj, Warning, TEXT("Cannot read config value %s=%s in [%s] of %s"), *Key, *Value, *Section,
			       *Filename);
		}
	}
}

// A reload is a plain second load, so properties whose keys are gone keep their current values and
// do not return to defaults.
void UObject::ReloadConfig(UClass* ConfigClass, const TCHAR* Filename, uint32 PropagationFlags,
                           FProperty* PropertyToLoad)
{
	LoadConfig(ConfigClass, Filename, PropagationFlags, PropertyToLoad);
}

// Writes the properties that carry any bit of Flags, which need not be CPF_Config. A given Config
// takes the place of GConfig as the target.
void UObject::SaveConfig(uint64 Flags, const TCHAR* InFilename, FConfigCacheIni* Config, bool bAllowCopyToDefaultObject)
{
	UClass* Class = GetClass();
	FConfigCacheIni* Target = Config ? Config : GConfig;
	if (!Class->HasAnyClassFlags(CLASS_Config) || !Target)
	{
		return;
	}
	const FString Filename = InFilename ? FString(InFilename) : Class->GetConfigName();
	ForEachConfigValue(this, Class, Flags,
	                   [&](const FString& Section, const FString& Key, bool bIsArray, const TArray<FString>& Values)
	                   {
		                   if (bIsArray)
		                   {
			                   Target->SetArray(*Section, *Key, Values, Filename);
		                   }
		                   else
		                   {
			                   Target->SetString(*Section, *Key, *Values[0], Filename);
		                   }
	                   });
	// The setters above change only the cache in memory; the flush writes this one file to disk,
	// and false keeps the cached contents loaded.
	Target->Flush(false, Filename);
}

// A ClassConfigName of Game gives DefaultGame.ini in the project's config directory.
FString UObject::GetDefaultConfigFilename() const
{
	const FString ConfigName = GetClass()->ClassConfigName.ToString();
	return FPaths::Combine(FPaths::ProjectConfigDir(), FString(TEXT("Default")) + ConfigName + TEXT(".ini"));
}

void UObject::UpdateDefaultConfigFile(const FString& SpecificFileLocation)
{
	UClass* Class = GetClass();
	if (!Class->HasAnyClassFlags(CLASS_Config))
	{
		return;
	}
	const FString Filename = SpecificFileLocation.IsEmpty() ? GetDefaultConfigFilename() : SpecificFileLocation;
	FConfigFile File;
	// The existing file is read in first, because Write puts out the whole file and would
	// otherwise drop the sections and keys that this object does not own.
	File.Combine(Filename);
	File.Name = Filename;
	const FString LiveFilename = Class->GetConfigName();
	ForEachConfigValue(this, Class, CPF_Config,
	                   [&](const FString& Section, const FString& Key, bool bIsArray, const TArray<FString>& Values)
	                   {
		                   if (bIsArray)
		                   {
			                   File.SetArray(*Section, *Key, Values);
			                   // Each value also goes into the cached live file, so a later
			                   // LoadConfig in this process sees it without rereading the default
			                   // file.
			                   if (GConfig && !LiveFilename.IsEmpty())
			                   {
				                   GConfig->SetArray(*Section, *Key, Values, LiveFilename);
			                   }
		                   }
		                   else
		                   {
			                   File.SetString(*Section, *Key, *Values[0]);
			                   if (GConfig && !LiveFilename.IsEmpty())
			                   {
				                   GConfig->SetString(*Section, *Key, *Values[0], LiveFilename);
			                   }
		                   }
	                   });
	// Write does nothing for a file that is not marked dirty.
	File.Dirty = true;
	if (!File.Write())
	{
		UE_LOG(LogObj, Error, TEXT("Cannot write %s"), *Filename);
	}
}
