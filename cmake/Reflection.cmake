# host_reflect(<target> <folder>)
#
# Runs the header tool (HostHeaderTool, Host/Programs/HeaderTool) over the reflected headers of
# <folder>: every <folder>/**/*.h that declares a UCLASS, USTRUCT or UENUM. For each header X.h it
# writes X.generated.h and X.gen.cpp into ${CMAKE_BINARY_DIR}/Generated/<target>/ at build time; the
# .gen.cpp files are compiled into <target> and that folder is a PUBLIC include folder of <target>.
#
# Types register under /Script/<Module>: for a host object library Host<Part>Objects (or Host<Part>)
# the module is <Part> (HostCoreUObjectObjects -> CoreUObject); for a module it is the target's name.
# The generated folders of the host parts are also include folders of HostHeaders, and every host
# part (and every module) is built only after all host parts have been generated, since their headers
# include each other.
#
# Headers without markup are watched: when one changes, CMake re-runs so a newly added UCLASS is seen.
function(host_reflect target folder)
	file(GLOB_RECURSE candidate_headers CONFIGURE_DEPENDS ${folder}/*.h)
	set(reflected_headers)
	set(plain_headers)
	foreach(header ${candidate_headers})
		file(STRINGS ${header} markers REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM)[ \t]*\\(")
		if(markers)
			list(APPEND reflected_headers ${header})
		else()
			list(APPEND plain_headers ${header})
		endif()
	endforeach()
	if(plain_headers)
		set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${plain_headers})
	endif()

	get_target_property(target_type ${target} TYPE)
	set(is_host_part FALSE)
	if(target_type STREQUAL "OBJECT_LIBRARY" AND target MATCHES "^HostEditor(.+)Objects$")
		# An editor part: its classes belong to the editor module of that name (/Script/UnrealEd).
		set(module_name ${CMAKE_MATCH_1})
	elseif(target_type STREQUAL "OBJECT_LIBRARY" AND target MATCHES "^Host(.+)$")
		set(is_host_part TRUE)
		set(module_name ${CMAKE_MATCH_1})
		string(REGEX REPLACE "Objects$" "" module_name ${module_name})
	else()
		set(module_name ${target})
	endif()

	if(NOT TARGET HostGenerated)
		add_custom_target(HostGenerated)
	endif()

	set(out_dir ${CMAKE_BINARY_DIR}/Generated/${target})
	file(MAKE_DIRECTORY ${out_dir})
	set(generated_sources)
	set(generated_outputs)
	foreach(header ${reflected_headers})
		get_filename_component(base ${header} NAME_WE)
		set(gen_h ${out_dir}/${base}.generated.h)
		set(gen_cpp ${out_dir}/${base}.gen.cpp)
		add_custom_command(
			OUTPUT ${gen_h} ${gen_cpp}
			COMMAND HostHeaderTool --module ${module_name} --target ${target} --output ${out_dir} ${header}
			DEPENDS ${header} HostHeaderTool
			COMMENT "Reflecting ${base}.h (${module_name})"
			VERBATIM)
		list(APPEND generated_sources ${gen_cpp})
		list(APPEND generated_outputs ${gen_h} ${gen_cpp})
	endforeach()

	if(generated_sources)
		target_sources(${target} PRIVATE ${generated_sources})
		set_source_files_properties(${generated_sources} PROPERTIES GENERATED TRUE)
	endif()
	target_include_directories(${target} PUBLIC ${out_dir})

	add_custom_target(${target}_Reflect DEPENDS ${generated_outputs})
	if(is_host_part)
		target_include_directories(HostHeaders INTERFACE ${out_dir})
		add_dependencies(HostGenerated ${target}_Reflect)
	else()
		add_dependencies(${target} ${target}_Reflect)
	endif()
	add_dependencies(${target} HostGenerated)
endfunction()
