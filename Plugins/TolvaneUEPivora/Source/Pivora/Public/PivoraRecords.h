// The records, result codes, callback type and function signatures of the Vantrix streaming library
// (vantrixpivora.dll). Every record is laid out byte for byte as the library reads and writes it:
// 64-bit little-endian, packed to 4 bytes. Both plugin modules and any library implementation compile
// against this header; plain standard C++ only.

#pragma once

#include <cstddef>
#include <cstdint>

// Result of the library functions that report one. Values other than those named are failures that
// callers report with their number.
enum class PvError : int32_t
{
	Success = 0,
	BufferTooSmall = 9,      // a size-queried output did not fit; the size argument holds the bytes needed
	NotRequested = 10,       // pv_awaitFrameData: the server requests no stream from this node
	Timeout = 11,            // pv_awaitFrameData: no frame within the time-out; wait again
	IncompatibleVersion = 12 // pv_initialise: the requested version is not supported
};

// Pixel format codes of PvStreamInfo::format.
enum class PvPixelFormat : int32_t
{
	None = 0,
	BGRA8 = 1,
	BGRX8 = 2, // blue, green, red and an ignored fourth byte
	RGBA32F = 3
};

// FrameType argument of pv_sendFrame: which form the PvFrameTexture has.
enum class PvFrameType : int32_t
{
	D3D11 = 1,
	D3D12 = 2
};

// Receives one null-terminated 8-bit line of library text, valid only during the call.
using PvLogCallback = void (*)(const char* Text);

#pragma pack(push, 4)

struct PvStreamInfo
{
	uint64_t handle; // 0 is no valid handle
	const char* channel;
	const char* name;
	uint32_t width;
	uint32_t height;
	int32_t format; // PvPixelFormat
	float clipLeft; // clipping rectangle as fractions 0..1 of the full image, top-down
	float clipRight;
	float clipTop;
	float clipBottom;
};

// Returned by pv_getStreams at the start of the caller's buffer; the stream descriptions lie in the
// same buffer. A returned size below sizeof(PvStreamList) means an empty list.
struct PvStreamList
{
	uint32_t nStreams;
	PvStreamInfo* streams;
};

struct PvParameter
{
	const char* group;
	const char* displayName;
	const char* key; // identifies the exposed property
	float min;
	float max;
	float step;
	float defaultValue;
	uint32_t nOptions;
	const char** options;
	int32_t dmxOffset;
	int32_t dmxType;
};

struct PvScene
{
	const char* name;
	uint32_t nParameters;
	PvParameter* parameters;
	uint64_t key; // filled by the library in a loaded schema; passed to pv_getFrameParameters
};

struct PvScenes
{
	uint32_t nScenes;
	PvScene* scenes;
};

// The whole schema. A loaded schema lies in the caller's buffer, this record at its start.
struct PvSchema
{
	uint32_t nChannels;
	const char** channels;
	PvScenes scenes;
};

struct PvFrameInfo
{
	double tTracked;  // tracked time in seconds
	double tTimecode; // time in seconds from which the engine timecode is computed
	uint8_t reserved0[8];
	uint32_t frameRateNumerator;
	uint32_t frameRateDenominator;
	uint8_t reserved1[4];
	uint32_t sceneIndex; // index into the schema's scenes
};

struct PvCameraInfo
{
	uint8_t reserved0[8]; // kept and sent back
	uint64_t cameraId;    // 0: no tracked camera
	float x;              // metres
	float y;
	float z;
	float rx; // degrees
	float ry;
	float rz;
	float focalLength;     // millimetres
	float sensorWidth;     // millimetres
	float sensorHeight;    // millimetres
	float cx;              // horizontal image shift, added to the normalised device x
	float cy;              // vertical image shift, added to the normalised device y
	uint8_t reserved1[40]; // kept and sent back
};

struct PvCameraResponse
{
	double tTracked; // tracked time of the frame the camera belongs to
	PvCameraInfo camera;
};

// The image handed to pv_sendFrame. Direct3D 11: the native texture only. Direct3D 12: the native
// resource, the fence the library waits on and the value it waits for; the library signals value + 1
// when it is done reading.
struct PvFrameTexture
{
	void* texture;
	void* fence;
	uint32_t fenceValue;
};

struct PvProfilingEntry
{
	const char* name;
	float value; // milliseconds
};

#pragma pack(pop)

static_assert(sizeof(PvStreamList) == 12 && offsetof(PvStreamList, streams) == 4);
static_assert(sizeof(PvStreamInfo) == 52 && offsetof(PvStreamInfo, channel) == 8 &&
              offsetof(PvStreamInfo, name) == 16 && offsetof(PvStreamInfo, width) == 24 &&
              offsetof(PvStreamInfo, height) == 28 && offsetof(PvStreamInfo, format) == 32 &&
              offsetof(PvStreamInfo, clipLeft) == 36 && offsetof(PvStreamInfo, clipBottom) == 48);
static_assert(sizeof(PvSchema) == 24 && offsetof(PvSchema, channels) == 4 && offsetof(PvSchema, scenes) == 12 &&
              offsetof(PvSchema, scenes) + offsetof(PvScenes, scenes) == 16);
static_assert(sizeof(PvScene) == 28 && offsetof(PvScene, nParameters) == 8 && offsetof(PvScene, parameters) == 12 &&
              offsetof(PvScene, key) == 20);
static_assert(sizeof(PvParameter) == 60 && offsetof(PvParameter, min) == 24 &&
              offsetof(PvParameter, defaultValue) == 36 && offsetof(PvParameter, nOptions) == 40 &&
              offsetof(PvParameter, options) == 44 && offsetof(PvParameter, dmxOffset) == 52 &&
              offsetof(PvParameter, dmxType) == 56);
static_assert(sizeof(PvFrameInfo) == 40 && offsetof(PvFrameInfo, tTimecode) == 8 &&
              offsetof(PvFrameInfo, frameRateNumerator) == 24 && offsetof(PvFrameInfo, frameRateDenominator) == 28 &&
              offsetof(PvFrameInfo, sceneIndex) == 36);
static_assert(sizeof(PvCameraInfo) == 100 && offsetof(PvCameraInfo, cameraId) == 8 && offsetof(PvCameraInfo, x) == 16 &&
              offsetof(PvCameraInfo, rx) == 28 && offsetof(PvCameraInfo, focalLength) == 40 &&
              offsetof(PvCameraInfo, sensorWidth) == 44 && offsetof(PvCameraInfo, sensorHeight) == 48 &&
              offsetof(PvCameraInfo, cx) == 52 && offsetof(PvCameraInfo, cy) == 56 &&
              offsetof(PvCameraInfo, reserved1) == 60);
static_assert(sizeof(PvCameraResponse) == 108 && offsetof(PvCameraResponse, camera) == 8);
static_assert(sizeof(PvFrameTexture) == 20 && offsetof(PvFrameTexture, fence) == 8 &&
              offsetof(PvFrameTexture, fenceValue) == 16);
static_assert(sizeof(PvProfilingEntry) == 12 && offsetof(PvProfilingEntry, value) == 8);

// Signatures of the 21 exported functions, in the order the plugin binds them.
namespace PvFunction
{
	using Initialise = PvError(int32_t Major, int32_t Minor);
	using Shutdown = void();
	using RegisterLogging = void(PvLogCallback Callback);
	using UnregisterLogging = void(PvLogCallback Callback);
	using SetSchema = PvError(const PvSchema* Schema);
	using SaveSchema = PvError(const char* ProjectPath, const PvSchema* Schema);
	using LoadSchema = PvError(const char* ProjectPath, PvSchema* Buffer, uint32_t* Size);
	using GetStreams = PvError(PvStreamList* Buffer, uint32_t* Size);
	using SendFrame = PvError(uint64_t StreamHandle, int32_t FrameType, const PvFrameTexture* Texture,
	                          const PvCameraResponse* Camera);
	using SetFollower = void(int32_t bFollower);
	using BeginFollowerFrame = void(double TrackedTime);
	using AwaitFrameData = PvError(int32_t TimeoutMs, PvFrameInfo* Frame);
	using GetFrameParameters = PvError(uint64_t SceneKey, float* Values, uint64_t ByteSize);
	using GetFrameCamera = PvError(uint64_t StreamHandle, PvCameraInfo* Camera);
	using LogToVantrix = void(const char* Text);
	using SendProfilingData = void(const PvProfilingEntry* Entries, int32_t Count);
	using SetNewStatusMessage = void(const char* Text);
} // namespace PvFunction
