// Reaching the loaded copy of the library double to steer it.

#include "LibraryDoubleSteering.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace PivoraTest
{
	namespace
	{
		// The process's copy of the double, reached through the file it was loaded from.
		FPivoraSteer* SteerFunction(const std::filesystem::path& Library)
		{
			void* Handle = dlopen(Library.c_str(), RTLD_NOW | RTLD_NOLOAD);
			EXPECT_NE(Handle, nullptr) << Library << " is not loaded";
			FPivoraSteer* Steer =
			    Handle ? reinterpret_cast<FPivoraSteer*>(dlsym(Handle, PIVORA_STEER_SYMBOL)) : nullptr;
			if (Handle)
			{
				dlclose(Handle);
			}
			EXPECT_NE(Steer, nullptr) << Library << " cannot be steered";
			return Steer;
		}
	} // namespace

	FScopedSteer::FScopedSteer(const std::filesystem::path& InLibrary, const FPivoraSteerHandlers& Handlers)
	    : Library(InLibrary)
	{
		if (FPivoraSteer* Steer = SteerFunction(Library))
		{
			Steer(&Handlers);
		}
	}

	FScopedSteer::~FScopedSteer()
	{
		if (FPivoraSteer* Steer = SteerFunction(Library))
		{
			Steer(nullptr);
		}
	}
} // namespace PivoraTest
