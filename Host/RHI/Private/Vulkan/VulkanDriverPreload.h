// Keeps the CPU Vulkan driver loaded for the life of the process.
#pragma once

/** Loads the CPU Vulkan driver (found through its ICD manifest, else the usual library folders) with RTLD_NODELETE
 * before the Vulkan loader opens it, so that the loader's unloading leaves no unknown module behind for
 * LeakSanitizer. Does nothing when the driver is not installed (a machine with a GPU driver does not need it). */
void PreloadCpuVulkanDriver();
