// Stands in for the Direct3D 11 and 12 interfaces that engine code and the streaming library call, COM-style, plus
// the host's own IHostTextureReader through which a library reads a texture's pixels. Self-contained (standard
// headers only), so that a library can include it without any other host header.
#pragma once

#include <cstdint>
#include <type_traits>

// Basic Windows types, declared exactly as the host's Windows header declares them so both can be included.
typedef std::int32_t HRESULT;
typedef std::int32_t INT;
typedef std::uint32_t UINT;
typedef std::uint32_t ULONG;
typedef std::uint8_t UINT8;
typedef std::uint16_t UINT16;
typedef std::uint64_t UINT64;
typedef int BOOL;
typedef float FLOAT;
typedef void* HANDLE;
typedef char16_t WCHAR;
typedef const WCHAR* LPCWSTR;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#ifndef S_OK
#define S_OK ((HRESULT)0x00000000)
#define S_FALSE ((HRESULT)0x00000001)
#define E_NOTIMPL ((HRESULT)0x80004001)
#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_POINTER ((HRESULT)0x80004003)
#define E_FAIL ((HRESULT)0x80004005)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_INVALIDARG ((HRESULT)0x80070057)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif

/** An interface identifier. */
struct GUID
{
	std::uint32_t Data1;
	std::uint16_t Data2;
	std::uint16_t Data3;
	std::uint8_t Data4[8];
};
typedef GUID IID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;

inline bool operator==(const GUID& A, const GUID& B)
{
	if (A.Data1 != B.Data1 || A.Data2 != B.Data2 || A.Data3 != B.Data3)
	{
		return false;
	}
	for (int Index = 0; Index < 8; ++Index)
	{
		if (A.Data4[Index] != B.Data4[Index])
		{
			return false;
		}
	}
	return true;
}

/** The identifier of each interface, for IID_PPV_ARGS. */
template <typename TInterface> struct THostInterfaceId;

#define HOST_DECLARE_INTERFACE_ID(Interface, D1, D2, D3, B0, B1, B2, B3, B4, B5, B6, B7)                               \
	struct Interface;                                                                                                  \
	inline constexpr IID IID_##Interface = {D1, D2, D3, {B0, B1, B2, B3, B4, B5, B6, B7}};                             \
	template <> struct THostInterfaceId<Interface>                                                                     \
	{                                                                                                                  \
		static constexpr const IID& Value = IID_##Interface;                                                           \
	};

/** The identifier and the out-pointer of an interface pointer variable: IID_PPV_ARGS(&Fence). */
#define IID_PPV_ARGS(ppType)                                                                                           \
	THostInterfaceId<std::remove_cv_t<std::remove_reference_t<decltype(**(ppType))>>>::Value,                          \
	    reinterpret_cast<void**>(ppType)

// Identifiers of our own (random, version 4).
HOST_DECLARE_INTERFACE_ID(IUnknown, 0x3c1e5a70, 0x2b8f, 0x4d31, 0x9a, 0x61, 0x0f, 0x7e, 0x52, 0xc4, 0x18, 0xa3)
HOST_DECLARE_INTERFACE_ID(ID3D11Device, 0x8d4f61b2, 0x7a0c, 0x4e95, 0xb3, 0x27, 0x5c, 0x91, 0xe0, 0x4a, 0x6d, 0x12)
HOST_DECLARE_INTERFACE_ID(ID3D11DeviceContext, 0x1f6a93c4, 0x0e52, 0x4b7d, 0x8c, 0x19, 0xa4, 0x3e, 0x71, 0xd0, 0x25,
                          0x9b)
HOST_DECLARE_INTERFACE_ID(ID3D11Resource, 0x5b27d0e8, 0x94c1, 0x4f06, 0xa7, 0x3d, 0x12, 0x68, 0xbf, 0x90, 0x4e, 0xc5)
HOST_DECLARE_INTERFACE_ID(ID3D11Texture2D, 0xe40b9c16, 0x6d3a, 0x47f2, 0x95, 0x8e, 0x2a, 0xc7, 0x03, 0x5f, 0xb1, 0x64)
HOST_DECLARE_INTERFACE_ID(ID3D12Object, 0x72ac3f09, 0xc51e, 0x4a68, 0xbd, 0x04, 0x66, 0x1f, 0x93, 0x2e, 0x87, 0xda)
HOST_DECLARE_INTERFACE_ID(ID3D12Device, 0xa9e05d3b, 0x1c74, 0x4f8a, 0x86, 0x52, 0xd7, 0x0b, 0x3e, 0x49, 0xc1, 0x2f)
HOST_DECLARE_INTERFACE_ID(ID3D12Resource, 0x0d6b8e41, 0x3f92, 0x4c57, 0xa1, 0xe8, 0x94, 0x25, 0x6c, 0x0f, 0xd3, 0x7b)
HOST_DECLARE_INTERFACE_ID(ID3D12Fence, 0x6e13f2a7, 0x85d0, 0x4b3c, 0x9f, 0x71, 0x0a, 0xe4, 0x58, 0xb2, 0x3d, 0x96)
HOST_DECLARE_INTERFACE_ID(ID3D12CommandQueue, 0xc28a4b5e, 0x4e07, 0x4d19, 0xb0, 0x6c, 0x37, 0xf5, 0x81, 0x2d, 0xa9,
                          0x40)
HOST_DECLARE_INTERFACE_ID(IHostTextureReader, 0x4f9d2c18, 0xa63b, 0x4e70, 0x8b, 0x15, 0xe2, 0x6a, 0x0c, 0x97, 0x5d,
                          0x33)

/** The base of every interface: reference counting and interface lookup. Objects start with one reference, owned by
 * whoever created them; Release of the last reference destroys the object. */
struct IUnknown
{
	virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
	virtual ULONG AddRef() = 0;
	virtual ULONG Release() = 0;
};

/** Pixel formats, with Direct3D's numbers. */
enum DXGI_FORMAT : UINT
{
	DXGI_FORMAT_UNKNOWN = 0,
	DXGI_FORMAT_R32G32B32A32_FLOAT = 2,
	DXGI_FORMAT_R16G16B16A16_FLOAT = 10,
	DXGI_FORMAT_R8G8B8A8_UNORM = 28,
	DXGI_FORMAT_D32_FLOAT = 40,
	DXGI_FORMAT_B8G8R8A8_UNORM = 87,
	DXGI_FORMAT_B8G8R8X8_UNORM = 88,
};

struct DXGI_SAMPLE_DESC
{
	UINT Count;
	UINT Quality;
};

#define HOST_ENUM_FLAG_OPERATORS(Enum)                                                                                 \
	constexpr Enum operator|(Enum A, Enum B)                                                                           \
	{                                                                                                                  \
		return Enum(UINT(A) | UINT(B));                                                                                \
	}                                                                                                                  \
	constexpr Enum operator&(Enum A, Enum B)                                                                           \
	{                                                                                                                  \
		return Enum(UINT(A) & UINT(B));                                                                                \
	}                                                                                                                  \
	constexpr Enum operator~(Enum A)                                                                                   \
	{                                                                                                                  \
		return Enum(~UINT(A));                                                                                         \
	}

// ---------------------------------------------------------------------------------------------------------------
// Direct3D 11

struct ID3D11Device;

enum D3D11_USAGE : UINT
{
	D3D11_USAGE_DEFAULT = 0,
};

enum D3D11_BIND_FLAG : UINT
{
	D3D11_BIND_SHADER_RESOURCE = 0x8,
	D3D11_BIND_RENDER_TARGET = 0x20,
	D3D11_BIND_DEPTH_STENCIL = 0x40,
};

enum D3D11_RESOURCE_MISC_FLAG : UINT
{
	D3D11_RESOURCE_MISC_SHARED = 0x2,
};

struct D3D11_TEXTURE2D_DESC
{
	UINT Width;
	UINT Height;
	UINT MipLevels;
	UINT ArraySize;
	DXGI_FORMAT Format;
	DXGI_SAMPLE_DESC SampleDesc;
	D3D11_USAGE Usage;
	UINT BindFlags;
	UINT CPUAccessFlags;
	UINT MiscFlags;
};

/** Something that belongs to a device. */
struct ID3D11DeviceChild : IUnknown
{
	/** The device, with a reference the caller releases. */
	virtual void GetDevice(ID3D11Device** ppDevice) = 0;
};

struct ID3D11Resource : ID3D11DeviceChild
{
};

/** A 2D texture: the native texture behind an engine texture with Direct3D 11. */
struct ID3D11Texture2D : ID3D11Resource
{
	virtual void GetDesc(D3D11_TEXTURE2D_DESC* pDesc) = 0;
};

/** The immediate context of the device. */
struct ID3D11DeviceContext : ID3D11DeviceChild
{
	/** Sends all queued GPU work and, as the host runs it, returns once the GPU has finished it. */
	virtual void Flush() = 0;
};

struct ID3D11Device : IUnknown
{
	/** The immediate context, with a reference the caller releases. */
	virtual void GetImmediateContext(ID3D11DeviceContext** ppImmediateContext) = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// Direct3D 12

enum D3D12_HEAP_TYPE : UINT
{
	D3D12_HEAP_TYPE_DEFAULT = 1,
	D3D12_HEAP_TYPE_UPLOAD = 2,
	D3D12_HEAP_TYPE_READBACK = 3,
	D3D12_HEAP_TYPE_CUSTOM = 4,
};

enum D3D12_CPU_PAGE_PROPERTY : UINT
{
	D3D12_CPU_PAGE_PROPERTY_UNKNOWN = 0,
	D3D12_CPU_PAGE_PROPERTY_NOT_AVAILABLE = 1,
	D3D12_CPU_PAGE_PROPERTY_WRITE_COMBINE = 2,
	D3D12_CPU_PAGE_PROPERTY_WRITE_BACK = 3,
};

enum D3D12_MEMORY_POOL : UINT
{
	D3D12_MEMORY_POOL_UNKNOWN = 0,
	D3D12_MEMORY_POOL_L0 = 1,
	D3D12_MEMORY_POOL_L1 = 2,
};

struct D3D12_HEAP_PROPERTIES
{
	D3D12_HEAP_TYPE Type;
	D3D12_CPU_PAGE_PROPERTY CPUPageProperty;
	D3D12_MEMORY_POOL MemoryPoolPreference;
	UINT CreationNodeMask;
	UINT VisibleNodeMask;
};

enum D3D12_HEAP_FLAGS : UINT
{
	D3D12_HEAP_FLAG_NONE = 0,
	D3D12_HEAP_FLAG_SHARED = 0x1,
	D3D12_HEAP_FLAG_DENY_BUFFERS = 0x4,
	D3D12_HEAP_FLAG_ALLOW_DISPLAY = 0x8,
	D3D12_HEAP_FLAG_SHARED_CROSS_ADAPTER = 0x20,
};
HOST_ENUM_FLAG_OPERATORS(D3D12_HEAP_FLAGS)

enum D3D12_RESOURCE_DIMENSION : UINT
{
	D3D12_RESOURCE_DIMENSION_UNKNOWN = 0,
	D3D12_RESOURCE_DIMENSION_BUFFER = 1,
	D3D12_RESOURCE_DIMENSION_TEXTURE1D = 2,
	D3D12_RESOURCE_DIMENSION_TEXTURE2D = 3,
	D3D12_RESOURCE_DIMENSION_TEXTURE3D = 4,
};

enum D3D12_TEXTURE_LAYOUT : UINT
{
	D3D12_TEXTURE_LAYOUT_UNKNOWN = 0,
	D3D12_TEXTURE_LAYOUT_ROW_MAJOR = 1,
};

enum D3D12_RESOURCE_FLAGS : UINT
{
	D3D12_RESOURCE_FLAG_NONE = 0,
	D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET = 0x1,
	D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL = 0x2,
	D3D12_RESOURCE_FLAG_ALLOW_UNORDERED_ACCESS = 0x4,
	D3D12_RESOURCE_FLAG_DENY_SHADER_RESOURCE = 0x8,
	D3D12_RESOURCE_FLAG_ALLOW_CROSS_ADAPTER = 0x10,
	D3D12_RESOURCE_FLAG_ALLOW_SIMULTANEOUS_ACCESS = 0x20,
};
HOST_ENUM_FLAG_OPERATORS(D3D12_RESOURCE_FLAGS)

struct D3D12_RESOURCE_DESC
{
	D3D12_RESOURCE_DIMENSION Dimension;
	UINT64 Alignment;
	UINT64 Width;
	UINT Height;
	UINT16 DepthOrArraySize;
	UINT16 MipLevels;
	DXGI_FORMAT Format;
	DXGI_SAMPLE_DESC SampleDesc;
	D3D12_TEXTURE_LAYOUT Layout;
	D3D12_RESOURCE_FLAGS Flags;
};

enum D3D12_RESOURCE_STATES : UINT
{
	D3D12_RESOURCE_STATE_COMMON = 0,
	D3D12_RESOURCE_STATE_RENDER_TARGET = 0x4,
	D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE = 0x80,
	D3D12_RESOURCE_STATE_COPY_DEST = 0x400,
	D3D12_RESOURCE_STATE_COPY_SOURCE = 0x800,
};
HOST_ENUM_FLAG_OPERATORS(D3D12_RESOURCE_STATES)

struct D3D12_DEPTH_STENCIL_VALUE
{
	FLOAT Depth;
	UINT8 Stencil;
};

struct D3D12_CLEAR_VALUE
{
	DXGI_FORMAT Format;
	union
	{
		FLOAT Color[4];
		D3D12_DEPTH_STENCIL_VALUE DepthStencil;
	};
};

enum D3D12_FENCE_FLAGS : UINT
{
	D3D12_FENCE_FLAG_NONE = 0,
	D3D12_FENCE_FLAG_SHARED = 0x1,
	D3D12_FENCE_FLAG_SHARED_CROSS_ADAPTER = 0x2,
};
HOST_ENUM_FLAG_OPERATORS(D3D12_FENCE_FLAGS)

/** Something with a debug name. */
struct ID3D12Object : IUnknown
{
	/** Names the object; E_INVALIDARG for a null name. */
	virtual HRESULT SetName(LPCWSTR Name) = 0;
};

/** Something that belongs to a device. */
struct ID3D12DeviceChild : ID3D12Object
{
	/** The device as the interface riid, with a reference the caller releases. */
	virtual HRESULT GetDevice(REFIID riid, void** ppvDevice) = 0;
};

struct ID3D12Pageable : ID3D12DeviceChild
{
};

/** A GPU resource; the host makes 2D textures. */
struct ID3D12Resource : ID3D12Pageable
{
	virtual D3D12_RESOURCE_DESC GetDesc() = 0;
};

/** A fence: a 64-bit value that only grows, signalled by queues or the CPU and awaited by queues or the CPU. */
struct ID3D12Fence : ID3D12Pageable
{
	virtual UINT64 GetCompletedValue() = 0;
	/** With a null event, blocks until the fence has reached Value. Events are not supported (E_NOTIMPL). */
	virtual HRESULT SetEventOnCompletion(UINT64 Value, HANDLE hEvent) = 0;
	/** Sets the value from the CPU. */
	virtual HRESULT Signal(UINT64 Value) = 0;
};

/** A command queue: its work runs in order. Signal sets a fence once the work queued before it has run; Wait holds
 * the work queued after it until a fence reaches a value. */
struct ID3D12CommandQueue : ID3D12Pageable
{
	virtual HRESULT Signal(ID3D12Fence* pFence, UINT64 Value) = 0;
	virtual HRESULT Wait(ID3D12Fence* pFence, UINT64 Value) = 0;
};

enum D3D12_COMMAND_LIST_TYPE : INT
{
	D3D12_COMMAND_LIST_TYPE_DIRECT = 0,
	D3D12_COMMAND_LIST_TYPE_COMPUTE = 2,
	D3D12_COMMAND_LIST_TYPE_COPY = 3,
};

enum D3D12_COMMAND_QUEUE_FLAGS : UINT
{
	D3D12_COMMAND_QUEUE_FLAG_NONE = 0,
};

struct D3D12_COMMAND_QUEUE_DESC
{
	D3D12_COMMAND_LIST_TYPE Type;
	INT Priority;
	D3D12_COMMAND_QUEUE_FLAGS Flags;
	UINT NodeMask;
};

struct ID3D12Device : ID3D12Object
{
	/** A new command queue of its own GPU timeline. */
	virtual HRESULT CreateCommandQueue(const D3D12_COMMAND_QUEUE_DESC* pDesc, REFIID riid, void** ppCommandQueue) = 0;
	/** A 2D texture in its own memory: a default heap (flags none or shared), one mip, one array slice, one sample,
	 * unknown layout, formats R32G32B32A32_FLOAT, R16G16B16A16_FLOAT, R8G8B8A8_UNORM, B8G8R8A8_UNORM,
	 * B8G8R8X8_UNORM (render targets) or D32_FLOAT (depth). Any other combination answers E_INVALIDARG. A null
	 * ppvResource only checks the arguments (S_FALSE when they are valid). */
	virtual HRESULT CreateCommittedResource(const D3D12_HEAP_PROPERTIES* pHeapProperties, D3D12_HEAP_FLAGS HeapFlags,
	                                        const D3D12_RESOURCE_DESC* pDesc,
	                                        D3D12_RESOURCE_STATES InitialResourceState,
	                                        const D3D12_CLEAR_VALUE* pOptimizedClearValue, REFIID riidResource,
	                                        void** ppvResource) = 0;
	/** A fence at InitialValue; flags none or shared. */
	virtual HRESULT CreateFence(UINT64 InitialValue, D3D12_FENCE_FLAGS Flags, REFIID riid, void** ppFence) = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// The host's own read access to texture pixels

/** One read of a texture's pixels, valid until EndRead. */
struct HOST_TEXTURE_READ
{
	UINT Width;
	UINT Height;
	DXGI_FORMAT Format;
	/** Bytes from the start of one row to the start of the next (at least Width times the pixel size). */
	UINT RowPitch;
	/** The first row; rows run top to bottom. */
	const void* pPixels;
	/** TRUE when pPixels points into the texture's own memory, FALSE when it points at a copy. */
	BOOL bMapped;
};

/** Reached with QueryInterface(IID_IHostTextureReader) on an ID3D11Texture2D or an ID3D12Resource. The pixels are
 * those the GPU has written when BeginRead is called: the caller orders the read after the writes (Direct3D 12: a
 * fence; Direct3D 11: the engine's flush before it hands the texture over). Reads of one texture are serialised;
 * BeginRead and EndRead are called on the same thread. */
struct IHostTextureReader : IUnknown
{
	virtual HRESULT BeginRead(HOST_TEXTURE_READ* pRead) = 0;
	virtual void EndRead() = 0;
};
