# The GPU libraries, in one place for every target that needs them.
#
# HostVulkan: the system's Vulkan loader (package libvulkan-dev; the CPU device comes from
# mesa-vulkan-drivers).
# HostShaderCompiler: shaderc's HLSL and GLSL front ends. Debian's shared libshaderc leaves glslang
# symbols unresolved, so the static shaderc, glslang and SPIRV-Tools libraries are linked together in
# one group (packages libshaderc-dev, glslang-dev, spirv-tools).
find_package(Vulkan REQUIRED)

add_library(HostVulkan INTERFACE)
target_link_libraries(HostVulkan INTERFACE Vulkan::Vulkan)
# Vulkan structures are started as {sType} and filled field by field.
target_compile_options(HostVulkan INTERFACE -Wno-missing-field-initializers)

add_library(HostShaderCompiler INTERFACE)
target_link_libraries(HostShaderCompiler INTERFACE
	HostVulkan
	-Wl,--start-group
	shaderc_combined glslang SPIRV MachineIndependent OSDependent OGLCompiler GenericCodeGen HLSL
	SPIRV-Tools-opt SPIRV-Tools
	-Wl,--end-group
	Threads::Threads ${CMAKE_DL_LIBS})
