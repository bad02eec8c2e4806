#include "SteeredLibrary.h"

#include "TestWorld.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace PivoraTest
{
	namespace
	{
		// The engine's copy of the double, reached through the file it was loaded from.
		FPivoraSteer* SteerFunction()
		{
			void* Handle = dlopen(InstalledLibrary().c_str(), RTLD_NOW | RTLD_NOLOAD);
			EXPECT_NE(Handle, nullptr) << "the steerable library is not loaded";
			FPivoraSteer* Steer =
			    Handle ? reinterpret_cast<FPivoraSteer*>(dlsym(Handle, PIVORA_STEER_SYMBOL)) : nullptr;
			if (Handle)
			{
				dlclose(Handle);
			}
			EXPECT_NE(Steer, nullptr);
			return Steer;
		}
	} // namespace

	FScopedSteer::FScopedSteer(const FPivoraSteerHandlers& Handlers)
	{
		if (FPivoraSteer* Steer = SteerFunction())
		{
			Steer(&Handlers);
		}
	}

	FScopedSteer::~FScopedSteer()
	{
		if (FPivoraSteer* Steer = SteerFunction())
		{
			Steer(nullptr);
		}
	}
} // namespace PivoraTest
