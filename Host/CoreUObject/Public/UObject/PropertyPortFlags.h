// Stands in for the engine's UObject/PropertyPortFlags.h: the flags that steer text export and import of property
// values.
#pragma once

#include "CoreTypes.h"

// Option bits that callers combine and pass to property text export and import. Each nonzero value
// is a single distinct bit, so flags join with | and are tested with &. A combination of these
// plain enum values is an integer, which suits parameters such as the int32 PortFlags of
// FSoftObjectPath::ExportTextItem; the highest bit, 0x40000000, still fits there.
enum EPropertyPortFlags
{
	PPF_None = 0x00000000,
	PPF_Localized = 0x00000001,
	PPF_Delimited = 0x00000002,
	PPF_CheckReferences = 0x00000004,
	PPF_ExportsNotFullyQualified = 0x00000008,
	PPF_AttemptNonQualifiedSearch = 0x00000010,
	PPF_RestrictImportTypes = 0x00000020,
	PPF_LocalizedOnly = 0x00000080,
	PPF_SubobjectsOnly = 0x00000100,
	PPF_DeepComparison = 0x00000200,
	PPF_DeepCompareInstances = 0x00000400,
	PPF_Copy = 0x00000800,
	PPF_Duplicate = 0x00001000,
	PPF_SimpleObjectText = 0x00002000,
	PPF_ParsingDefaultProperties = 0x00008000,
	PPF_IncludeTransient = 0x00020000,
	PPF_PropertyWindow = 0x00080000,
	PPF_NoInternalArcheType = 0x00100000,
	PPF_DebugDump = 0x00200000,
	PPF_DuplicateForPIE = 0x00400000,
	PPF_SeparateDeclare = 0x00800000,
	PPF_SeparateDefine = 0x01000000,
	PPF_BlueprintDebugView = 0x02000000,
	PPF_ConsoleVariable = 0x04000000,
	PPF_UseDeprecatedProperties = 0x08000000,
	PPF_ExportCpp = 0x10000000,
	PPF_DontExportVerbatim = 0x20000000,
	PPF_ExternalEditor = 0x40000000,
};
