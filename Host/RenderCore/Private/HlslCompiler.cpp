/*
 * Turns one HLSL entry point into SPIR-V words with their bindings, or into a list of errors.
 * CompileShader resets the output and calls Compile, which gathers generated includes, loads the
 * main file and preprocesses it to form a cache key; only a cache miss runs the full compile.
 * Cached and fresh words alike then pass through reflection. During the shaderc calls, #include
 * lines come back through ResolveInclude and ReleaseInclude.
 */
#include "ShaderCache.h"
#include "ShaderCompilerCore.h"
#include "ShaderSourceFiles.h"
#include "SpirvReflection.h"
#include "UniformBufferDeclaration.h"

#include <shaderc/shaderc.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace
{
	// Part of every cache key: raise it whenever the compile or the generated declarations change what they produce.
	constexpr const TCHAR* CompilerIdentity = TEXT("shaderc-hlsl-vulkan1.3-v1");

	std::atomic<int32> GCompilerRuns{0};

	// One shader at a time goes through the compiler libraries. They are built without ThreadSanitizer, which then
	// cannot see the guards of their function-local statics and reports their first use from two threads as a race;
	// the lock gives those uses an order it can see, at the price of parallel compiles the host's few shaders do
	// not need.
	std::mutex GCompilerMutex;

	std::string ToUtf8(const FString& Text)
	{
		const FTCHARToUTF8 Converted(*Text);
		return std::string(Converted.Get(), Converted.Length());
	}

	// Text need not be null-terminated: the std::string copy supplies the terminator that
	// UTF8_TO_TCHAR relies on.
	FString FromUtf8(const char* Text, SIZE_T Length)
	{
		return FString(UTF8_TO_TCHAR(std::string(Text, Length).c_str()));
	}

	/** The files an #include can reach: generated ones from memory, the rest through the job's folder mappings. */
	struct FIncluder
	{
		const TMap<FString, FString>* Mappings = nullptr;
		TMap<FString, std::string> GeneratedFiles;
	};

	// Owns the strings that Result points into, so it must stay in place on the heap until shaderc
	// hands it back to ReleaseInclude.
	struct FIncludeResult
	{
		shaderc_include_result Result{};
		std::string Name;
		std::string Content;
	};

	// Resolves the request against the including file's path, then looks among the generated files
	// before going to the mapped folders, so a generated file hides a real one at the same virtual
	// path.
	shaderc_include_result* ResolveInclude(void* UserData, const char* RequestedSource, int Type,
	                                       const char* RequestingSource, size_t IncludeDepth)
	{
		const FIncluder& Includer = *static_cast<const FIncluder*>(UserData);
		FIncludeResult* Include = new FIncludeResult;
		const FString Requested = FromUtf8(RequestedSource, strlen(RequestedSource));
		const FString VirtualPath =
		    ShaderSourceFiles::ResolveIncludePath(FromUtf8(RequestingSource, strlen(RequestingSource)), Requested);
		if (VirtualPath.IsEmpty())
		{
			// Name stays empty here and in the load failure below. shaderc takes an empty source
			// name as a failed include and reports the content as the error message.
			Include->Content = ToUtf8(FString::Printf(TEXT("Include path '%s' climbs above the root"), *Requested));
		}
		else if (const std::string* Generated = Includer.GeneratedFiles.Find(VirtualPath))
		{
			Include->Name = ToUtf8(VirtualPath);
			Include->Content = *Generated;
		}
		else
		{
			TArray<uint8> Bytes;
			FShaderCompilerError Error;
			if (ShaderSourceFiles::LoadVirtualFile(*Includer.Mappings, VirtualPath, Bytes, Error))
			{
				Include->Name = ToUtf8(VirtualPath);
				Include->Content.assign(reinterpret_cast<const char*>(Bytes.GetData()), Bytes.Num());
			}
			else
			{
				Include->Content =
				    ToUtf8(FString::Printf(TEXT("Cannot include '%s': %s"), *VirtualPath, *Error.StrippedErrorMessage));
			}
		}
		// The pointers are taken only now, after both strings have their final contents, because
		// assigning to a string can move its buffer.
		Include->Result.source_name = Include->Name.c_str();
		Include->Result.source_name_length = Include->Name.size();
		Include->Result.content = Include->Content.c_str();
		Include->Result.content_length = Include->Content.size();
		Include->Result.user_data = Include;
		return &Include->Result;
	}

	void ReleaseInclude(void* UserData, shaderc_include_result* Result)
	{
		delete static_cast<FIncludeResult*>(Result->user_data);
	}

	/**
	 * The compiler's messages as errors. Lines read "file:line: error: reason" or "file: error: reason"; a failed
	 * compile whose messages hold no error line (an entry point that does not exist is only a warning to the linker)
	 * becomes one error of the main file with the whole message.
	 */
	void ParseMessages(const FString& MainFile, const FString& Messages, bool bFailed,
	                   TArray<FShaderCompilerError>& OutErrors)
	{
		TArray<FString> Lines;
		Messages.ParseIntoArrayLines(Lines);
		const int32 ErrorsBefore = OutErrors.Num();
		for (const FString& Line : Lines)
		{
			// For "/Engine/A.usf:12: error: bad type" the marker is at 16, so Location starts as
			// "/Engine/A.usf:12". Its last colon, at 13, is followed by a number, which gives line
			// "12" and file "/Engine/A.usf". The reason starts at 16 + 9 = 25, past the marker
			// text.
			const int32 Marker = Line.Find(TEXT(": error: "), ESearchCase::CaseSensitive);
			if (Marker == INDEX_NONE)
			{
				continue;
			}
			FString Location = Line.Left(Marker);
			FString LineNumber;
			const int32 Colon = Location.Find(TEXT(":"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
			// Without a numeric tail the whole location counts as the file name and the line
			// number stays empty.
			if (Colon != INDEX_NONE && Colon + 1 < Location.Len() && Location.RightChop(Colon + 1).IsNumeric())
			{
				LineNumber = Location.RightChop(Colon + 1);
				Location.LeftInline(Colon);
			}
			OutErrors.Emplace(Location.IsEmpty() ? MainFile : Location, LineNumber,
			                  Line.RightChop(Marker + 9).TrimStartAndEnd());
		}
		// Compares with the count on entry because OutErrors may already hold errors from
		// elsewhere.
		if (bFailed && OutErrors.Num() == ErrorsBefore)
		{
			FString Reason;
			for (const FString& Line : Lines)
			{
				const int32 Marker = Line.Find(TEXT(": warning: "), ESearchCase::CaseSensitive);
				const FString Text = (Marker == INDEX_NONE ? Line : Line.RightChop(Marker + 11)).TrimStartAndEnd();
				Reason += (Reason.IsEmpty() ? TEXT("") : TEXT("; ")) + Text;
			}
			OutErrors.Emplace(MainFile, FString(), Reason.IsEmpty() ? FString(TEXT("compilation failed")) : Reason);
		}
	}

	shaderc_shader_kind ShaderKind(EShaderFrequency Frequency)
	{
		switch (Frequency)
		{
		case SF_Pixel:
			return shaderc_fragment_shader;
		case SF_Compute:
			return shaderc_compute_shader;
		// Every frequency other than pixel and compute is compiled as a vertex shader.
		default:
			return shaderc_vertex_shader;
		}
	}

	/** The compiler options and their text, which is part of the cache key. */
	struct FCompileOptions
	{
		// Only the address of Includer is stored in the options, so it must outlive every compile
		// that uses them.
		explicit FCompileOptions(const FShaderCompilerInput& Input, FIncluder& Includer)
		    : Options(shaderc_compile_options_initialize())
		{
			shaderc_compile_options_set_source_language(Options, shaderc_source_language_hlsl);
			shaderc_compile_options_set_target_env(Options, shaderc_target_env_vulkan, shaderc_env_version_vulkan_1_3);
			shaderc_compile_options_set_auto_bind_uniforms(Options, true);
			shaderc_compile_options_set_auto_map_locations(Options, true);
			// Packs constants by HLSL rules, to agree with the layout the CPU side fills in: a
			// float3 after a single float starts at byte 4, where std140 rules would put it at 16.
			shaderc_compile_options_set_hlsl_offsets(Options, true);
			shaderc_compile_options_set_include_callbacks(Options, ResolveInclude, ReleaseInclude, &Includer);
			Text = FString::Printf(TEXT("%s;entry=%s;frequency=%d"), CompilerIdentity, *Input.EntryPointName,
			                       static_cast<int32>(Input.Frequency));
			TArray<FString> Names;
			Input.Environment.Definitions.GetKeys(Names);
			// Map order can depend on how the definitions were added. Sorting gives equal sets of
			// definitions the same text and so the same cache key.
			Names.Sort();
			for (const FString& Name : Names)
			{
				const std::string Key = ToUtf8(Name);
				const std::string Value = ToUtf8(Input.Environment.Definitions[Name]);
				shaderc_compile_options_add_macro_definition(Options, Key.data(), Key.size(), Value.data(),
				                                             Value.size());
				// A definition goes into the key even if the source never uses it, so changing one
				// always leads to a different key.
				Text += FString::Printf(TEXT(";%s=%s"), *Name, *Input.Environment.Definitions[Name]);
			}
		}
		~FCompileOptions() { shaderc_compile_options_release(Options); }
		FCompileOptions(const FCompileOptions&) = delete;
		FCompileOptions& operator=(const FCompileOptions&) = delete;

		shaderc_compile_options_t Options;
		FString Text;
	};

	/** Owns a compiler result. */
	struct FResult
	{
		explicit FResult(shaderc_compilation_result_t InResult) : Result(InResult) {}
		~FResult() { shaderc_result_release(Result); }
		// Two copies would release the same shaderc handle twice.
		FResult(const FResult&) = delete;
		FResult& operator=(const FResult&) = delete;

		bool Succeeded() const
		{
			return shaderc_result_get_compilation_status(Result) == shaderc_compilation_status_success;
		}
		FString Messages() const
		{
			const char* Text = shaderc_result_get_error_message(Result);
			return Text ? FromUtf8(Text, strlen(Text)) : FString();
		}

		shaderc_compilation_result_t Result;
	};

	/** Owns a compiler. */
	struct FCompiler
	{
		FCompiler() : Compiler(shaderc_compiler_initialize()) {}
		~FCompiler() { shaderc_compiler_release(Compiler); }
		FCompiler(const FCompiler&) = delete;
		FCompiler& operator=(const FCompiler&) = delete;

		shaderc_compiler_t Compiler;
	};

	// Expects a freshly reset Output. Each early return leaves bSucceeded false, with the reason
	// added to Errors.
	void Compile(const FShaderCompilerInput& Input, FShaderCompilerOutput& Output)
	{
		FIncluder Includer;
		Includer.Mappings = &Input.DirectoryMappings;
		for (const TPair<FString, FString>& File : UniformBufferDeclaration::GenerateFiles(Input.UniformBuffers))
		{
			Includer.GeneratedFiles.Add(File.Key, ToUtf8(File.Value));
		}
		// Added after the uniform buffer files, so contents supplied by the environment replace a
		// generated file of the same path.
		for (const TPair<FString, FString>& File : Input.Environment.IncludeVirtualPathToContentsMap)
		{
			Includer.GeneratedFiles.Add(File.Key, ToUtf8(File.Value));
		}

		TArray<uint8> Source;
		FShaderCompilerError LoadError;
		if (!ShaderSourceFiles::LoadVirtualFile(Input.DirectoryMappings, Input.VirtualSourceFilePath, Source,
		                                        LoadError))
		{
			Output.Errors.Add(LoadError);
			return;
		}

		// Declared before the options, compiler and results, so it is destroyed after them and
		// their release calls still run under the lock.
		const std::lock_guard<std::mutex> CompilerLock(GCompilerMutex);
		const FCompileOptions Options(Input, Includer);
		const FCompiler Compiler;
		const std::string FileName = ToUtf8(Input.VirtualSourceFilePath);
		const std::string EntryPoint = ToUtf8(Input.EntryPointName);
		const char* SourceText = reinterpret_cast<const char*>(Source.GetData());
		const shaderc_shader_kind Kind = ShaderKind(Input.Frequency);

		// Preprocessing runs even when the cache will hit. Its output contains the text of all
		// includes with macros expanded, so an edit to an included file changes the key without
		// any tracking of dependencies.
		const FResult Preprocessed(shaderc_compile_into_preprocessed_text(
		    Compiler.Compiler, SourceText, Source.Num(), Kind, FileName.c_str(), EntryPoint.c_str(), Options.Options));
		if (!Preprocessed.Succeeded())
		{
			ParseMessages(Input.VirtualSourceFilePath, Preprocessed.Messages(), true, Output.Errors);
			return;
		}
		TArray<uint8> PreprocessedBytes;
		PreprocessedBytes.Append(reinterpret_cast<const uint8*>(shaderc_result_get_bytes(Preprocessed.Result)),
		                         static_cast<int32>(shaderc_result_get_length(Preprocessed.Result)));
		// The options text is needed as well: two entry points in one file can preprocess to
		// identical text and would otherwise share a cache entry.
		const FString Key = ShaderCache::MakeKey(PreprocessedBytes, Options.Text);

		if (!Input.CacheDirectory.IsEmpty() && ShaderCache::Load(Input.CacheDirectory, Key, Output.Code.Words))
		{
			Output.bLoadedFromCache = true;
		}
		else
		{
			++GCompilerRuns;
			// Compiles the original source rather than the preprocessed text, so the includes are
			// resolved a second time.
			const FResult Compiled(shaderc_compile_into_spv(Compiler.Compiler, SourceText, Source.Num(), Kind,
			                                                FileName.c_str(), EntryPoint.c_str(), Options.Options));
			if (!Compiled.Succeeded())
			{
				ParseMessages(Input.VirtualSourceFilePath, Compiled.Messages(), true, Output.Errors);
				return;
			}
			const SIZE_T Length = shaderc_result_get_length(Compiled.Result);
			// SPIR-V is a stream of 32-bit words, so 1000 bytes become 250 words. Rounding the
			// copy down to whole words keeps it within the array.
			Output.Code.Words.SetNumUninitialized(static_cast<int32>(Length / 4));
			memcpy(Output.Code.Words.GetData(), shaderc_result_get_bytes(Compiled.Result), Length / 4 * 4);
		}

		FString ReflectionError;
		// The cache holds only the words, so reflection has to run after a cache hit too.
		if (!SpirvReflection::Reflect(Input.UniformBuffers, Output.Code, ReflectionError))
		{
			Output.Errors.Emplace(Input.VirtualSourceFilePath, FString(), ReflectionError);
			return;
		}
		// Stored only after reflection has accepted the words, so rejected code never enters the
		// cache; words that came from it are not written back.
		if (!Output.bLoadedFromCache && !Input.CacheDirectory.IsEmpty())
		{
			ShaderCache::Store(Input.CacheDirectory, Key, Output.Code.Words);
		}
		Output.bSucceeded = true;
	}
} // namespace

void CompileShader(const FShaderCompilerInput& Input, FShaderCompilerOutput& Output)
{
	// Clears anything left from an earlier use, since Compile appends errors and does not reset
	// the flags.
	Output = FShaderCompilerOutput();
	Compile(Input, Output);
	if (!Output.bSucceeded)
	{
		UE_LOG(LogShaders, Error, TEXT("Failed to compile %s (%s, entry point %s):"), *Input.DebugName,
		       *Input.VirtualSourceFilePath, *Input.EntryPointName);
		for (const FShaderCompilerError& Error : Output.Errors)
		{
			UE_LOG(LogShaders, Error, TEXT("%s"), *Error.GetErrorString());
		}
	}
}

// Counts full compiles to SPIR-V, including failed ones. Cache hits and preprocessing do not
// count, so an unchanged number after a compile shows that the cache served it or that it failed
// earlier.
int32 GetShaderCompilerRunCount()
{
	return GCompilerRuns.load();
}
