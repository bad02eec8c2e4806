// A library in the modules folder that is not a module: it exports no InitializeModule.

extern "C" __attribute__((visibility("default"))) int CoreServicesNotAModule()
{
	return 1;
}
