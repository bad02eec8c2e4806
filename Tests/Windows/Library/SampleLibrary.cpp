// A library for the dynamic loading tests: one export of its own, and it depends on SampleDependency.

extern "C" int SampleDependencyValue();

extern "C" __attribute__((visibility("default"))) int SampleLibraryValue()
{
	return SampleDependencyValue() + 1;
}
