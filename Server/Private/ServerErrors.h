// The stand-in library's own failure codes, next to the result codes every caller knows (PvError).
// None of them is 0, 9, 10, 11 or 12, so a caller can never take one for a result it acts on.

#pragma once

#include "PivoraRecords.h"

namespace VantrixServer
{
	enum class EServerError : int32_t
	{
		NotInitialised = 1,  // called before pv_initialise succeeded or after pv_shutdown
		InvalidArgument = 2, // a null pointer, a count whose array is missing, an unknown frame type
		ShowInvalid = 3,     // pv_initialise: the show file cannot be read or does not describe a show
		UnknownNode = 4,     // pv_initialise: the node id is not in the show
		NoSchema = 5,        // pv_loadSchema: nothing is stored for that project path
		UnknownScene = 6,    // pv_getFrameParameters: no scene of the active schema has that key
		SizeMismatch = 7,    // pv_getFrameParameters: byte size is not parameter count x 4
		UnknownStream = 8,   // pv_getFrameCamera, pv_sendFrame: no stream of this node has that handle
		OutputFailed = 13,   // the output or store folder cannot be created or written
		FrameRefused = 14,   // pv_sendFrame: the show refuses frames of that time
		Internal = 15        // an unexpected fault inside the library (for instance out of memory)
	};

	inline PvError ToPvError(EServerError Error)
	{
		return static_cast<PvError>(static_cast<int32_t>(Error));
	}
} // namespace VantrixServer
