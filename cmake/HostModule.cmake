# host_add_module(<Name> DIR <module folder> [DEPENDS <targets>...])
#
# Builds an engine module as the shared library bin/modules/lib<Name>.so, which the module manager
# loads at run time. Sources are the .cpp files under <DIR>/Private and <DIR>/Public; <DIR>/Public is
# the module's public include folder and <NAME>_API its (empty) export macro. Reflected types in the
# module's headers are registered by the header tool.
function(host_add_module name)
	cmake_parse_arguments(M "" "DIR" "DEPENDS" ${ARGN})
	file(GLOB_RECURSE module_sources CONFIGURE_DEPENDS ${M_DIR}/Private/*.cpp ${M_DIR}/Public/*.cpp)
	add_library(${name} SHARED ${module_sources})
	string(TOUPPER ${name} upper)
	target_compile_definitions(${name} PUBLIC ${upper}_API=)
	target_include_directories(${name} PUBLIC ${M_DIR}/Public PRIVATE ${M_DIR}/Private)
	target_link_libraries(${name} PUBLIC HostEngine ${M_DEPENDS})
	set_target_properties(${name} PROPERTIES
		LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/modules
		OUTPUT_NAME ${name})
	host_reflect(${name} ${M_DIR})
endfunction()
