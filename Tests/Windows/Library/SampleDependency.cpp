// The library SampleLibrary depends on; its export must not be found through SampleLibrary's handle.

extern "C" __attribute__((visibility("default"))) int SampleDependencyValue()
{
	return 41;
}
