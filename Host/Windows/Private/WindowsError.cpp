/*
 * Keeps a last-error code for each thread and provides the local memory and message text calls
 * that report through it. FormatMessageW looks a code up in a fixed table, fills in its inserts
 * and delivers the text in the caller's buffer or in one from LocalAlloc, which the caller
 * releases with LocalFree. Failures return 0 or null and set the code; a success leaves the
 * earlier code standing.
 */
#include "Windows/WindowsHWrapper.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
	// Being thread-local, a failure on one thread does not overwrite the code another is about to
	// read.
	thread_local DWORD LastError = ERROR_SUCCESS;

	// The system's message texts (English) of the codes this layer produces, with the line break that ends each.
	const char16_t* FindSystemMessage(DWORD Code)
	{
		switch (Code)
		{
		case ERROR_SUCCESS:
			return u"The operation completed successfully.\r\n";
		case ERROR_INVALID_FUNCTION:
			return u"Incorrect function.\r\n";
		case ERROR_FILE_NOT_FOUND:
			return u"The system cannot find the file specified.\r\n";
		case ERROR_PATH_NOT_FOUND:
			return u"The system cannot find the path specified.\r\n";
		case ERROR_ACCESS_DENIED:
			return u"Access is denied.\r\n";
		case ERROR_INVALID_HANDLE:
			return u"The handle is invalid.\r\n";
		case ERROR_NOT_ENOUGH_MEMORY:
			return u"Not enough memory resources are available to process this command.\r\n";
		case ERROR_BAD_FORMAT:
			return u"An attempt was made to load a program with an incorrect format.\r\n";
		case ERROR_INVALID_PARAMETER:
			return u"The parameter is incorrect.\r\n";
		case ERROR_INSUFFICIENT_BUFFER:
			return u"The data area passed to a system call is too small.\r\n";
		case ERROR_MOD_NOT_FOUND:
			return u"The specified module could not be found.\r\n";
		case ERROR_PROC_NOT_FOUND:
			return u"The specified procedure could not be found.\r\n";
		case ERROR_BAD_EXE_FORMAT:
			return u"%1 is not a valid Win32 application.\r\n";
		case ERROR_MORE_DATA:
			return u"More data is available.\r\n";
		case ERROR_NO_MORE_ITEMS:
			return u"No more data is available.\r\n";
		case ERROR_MR_MID_NOT_FOUND:
			return u"The system cannot find message text for message number 0x%1 in the message file for %2.\r\n";
		case ERROR_DLL_INIT_FAILED:
			return u"A dynamic link library (DLL) initialization routine failed.\r\n";
		default:
			return nullptr;
		}
	}

	// Replaces %1..%9 with the string arguments; false when an insert has no argument.
	bool ExpandInserts(std::u16string& Text, DWORD Flags, va_list* Arguments)
	{
		// Built apart from Text, so a failure leaves Text unchanged and a '%1' inside an argument
		// is not expanded again.
		std::u16string Result;
		for (std::size_t Index = 0; Index < Text.size(); ++Index)
		{
			if (Text[Index] == u'%' && Index + 1 < Text.size() && Text[Index + 1] >= u'1' && Text[Index + 1] <= u'9')
			{
				// Texts such as that of ERROR_BAD_EXE_FORMAT need arguments; without them the
				// caller must pass FORMAT_MESSAGE_IGNORE_INSERTS.
				if (!Arguments)
				{
					return false;
				}
				const int Number = Text[Index + 1] - u'0';
				const WCHAR* Insert = nullptr;
				if (Flags & FORMAT_MESSAGE_ARGUMENT_ARRAY)
				{
					// With this flag Arguments is really the address of an array of pointer-sized
					// entries, where %1 is entry 0.
					Insert = reinterpret_cast<const WCHAR*>(reinterpret_cast<const ULONG_PTR*>(Arguments)[Number - 1]);
				}
				else
				{
					// Each insert walks a fresh copy from the first argument, so inserts may
					// repeat or come in any order. Skipped arguments are read as string pointers
					// too.
					va_list Copy;
					va_copy(Copy, *Arguments);
					for (int Skip = 1; Skip < Number; ++Skip)
					{
						va_arg(Copy, const WCHAR*);
					}
					Insert = va_arg(Copy, const WCHAR*);
					va_end(Copy);
				}
				Result += Insert ? Insert : u"";
				// Steps over the digit; the loop itself steps over the '%'.
				++Index;
			}
			else
			{
				Result.push_back(Text[Index]);
			}
		}
		Text = Result;
		return true;
	}
} // namespace

DWORD GetLastError()
{
	return LastError;
}

void SetLastError(DWORD dwErrCode)
{
	LastError = dwErrCode;
}

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes)
{
	// A request for 0 bytes still allocates one, so null means only that memory ran out.
	void* Memory = (uFlags & LMEM_ZEROINIT) ? std::calloc(uBytes ? uBytes : 1, 1) : std::malloc(uBytes ? uBytes : 1);
	if (!Memory)
	{
		SetLastError(ERROR_NOT_ENOUGH_MEMORY);
	}
	return Memory;
}

HLOCAL LocalFree(HLOCAL hMem)
{
	std::free(hMem);
	return nullptr;
}

DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPWSTR lpBuffer,
                     DWORD nSize, va_list* Arguments)
{
	// Only the system table is served; a message from a string or a module is refused.
	if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) ||
	    (dwFlags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE)))
	{
		SetLastError(ERROR_INVALID_PARAMETER);
		return 0;
	}
	const char16_t* Message = FindSystemMessage(dwMessageId);
	if (!Message)
	{
		SetLastError(ERROR_MR_MID_NOT_FOUND);
		return 0;
	}
	std::u16string Text(Message);
	if (!(dwFlags & FORMAT_MESSAGE_IGNORE_INSERTS) && !ExpandInserts(Text, dwFlags, Arguments))
	{
		SetLastError(ERROR_INVALID_PARAMETER);
		return 0;
	}
	// "Access is denied." with its line break is 19 units and becomes 18. This must precede taking
	// Length.
	if ((dwFlags & FORMAT_MESSAGE_MAX_WIDTH_MASK) != 0 && Text.size() >= 2 &&
	    Text.compare(Text.size() - 2, 2, u"\r\n") == 0)
	{
		// With a line width the message's own line break becomes a space, as the system does.
		Text.replace(Text.size() - 2, 2, u" ");
	}
	const DWORD Length = static_cast<DWORD>(Text.size());
	if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER)
	{
		// In this mode lpBuffer is the address of the caller's pointer, which receives the new
		// buffer.
		LPWSTR* Target = reinterpret_cast<LPWSTR*>(lpBuffer);
		if (!Target)
		{
			SetLastError(ERROR_INVALID_PARAMETER);
			return 0;
		}
		// Here nSize is a minimum: 19 units of text need 20 with the terminator, but an nSize of
		// 64 allocates 64.
		const SIZE_T Units = Length + 1 > nSize ? Length + 1 : nSize;
		LPWSTR Allocated = static_cast<LPWSTR>(LocalAlloc(LPTR, Units * sizeof(WCHAR)));
		if (!Allocated)
		{
			// LocalAlloc has already set the error code.
			return 0;
		}
		std::memcpy(Allocated, Text.c_str(), (Length + 1) * sizeof(WCHAR));
		*Target = Allocated;
		return Length;
	}
	if (!lpBuffer)
	{
		SetLastError(ERROR_INVALID_PARAMETER);
		return 0;
	}
	// Here nSize is the capacity including the terminator. A text that does not fit is not cut
	// short; the buffer stays untouched.
	if (Length + 1 > nSize)
	{
		SetLastError(ERROR_INSUFFICIENT_BUFFER);
		return 0;
	}
	std::memcpy(lpBuffer, Text.c_str(), (Length + 1) * sizeof(WCHAR));
	return Length;
}
