/*
 * Keeps a process-wide table from category name to live category object, so that Find can look one
 * up at run time. Constructors register the object and destructors unregister it, with the table's
 * mutex held around each access.
 */
#include "Logging/LogCategory.h"

#include "Containers/Map.h"

#include <mutex>

namespace
{
	struct FCategoryRegistry
	{
		std::mutex Mutex;
		TMap<FName, FLogCategoryBase*> Categories;

		static FCategoryRegistry& Get()
		{
			// Never deleted, so categories destroyed during program exit can still lock the mutex
			// and unregister.
			static FCategoryRegistry* Registry = new FCategoryRegistry();
			return *Registry;
		}
	};
} // namespace

FLogCategoryBase::FLogCategoryBase(const TCHAR* CategoryName, ELogVerbosity::Type InDefaultVerbosity,
                                   ELogVerbosity::Type InCompileTimeVerbosity)
    : Verbosity(ELogVerbosity::NoLogging), DefaultVerbosity(InDefaultVerbosity),
      CompileTimeVerbosity(InCompileTimeVerbosity), CategoryFName(CategoryName)
{
	ResetToDefault();
	FCategoryRegistry& Registry = FCategoryRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	Registry.Categories.Add(CategoryFName, this);
}

FLogCategoryBase::~FLogCategoryBase()
{
	FCategoryRegistry& Registry = FCategoryRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	FLogCategoryBase** Found = Registry.Categories.Find(CategoryFName);
	// A later category with the same name replaces the entry, so the older one must not remove it.
	if (Found && *Found == this)
	{
		Registry.Categories.Remove(CategoryFName);
	}
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	// Flag bits are dropped first; otherwise they would distort the comparison with the
	// compile-time ceiling.
	const ELogVerbosity::Type Masked = static_cast<ELogVerbosity::Type>(NewVerbosity & ELogVerbosity::VerbosityMask);
	Verbosity.store(Masked < CompileTimeVerbosity ? Masked : CompileTimeVerbosity);
}

FLogCategoryBase* FLogCategoryBase::Find(const FName& Name)
{
	FCategoryRegistry& Registry = FCategoryRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	return Registry.Categories.FindRef(Name);
}
