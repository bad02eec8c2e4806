// The COM plumbing shared by the host's Direct3D objects.
#pragma once

#include "Direct3D.h"

#include <atomic>

/** One COM object implementing TInterface and the interfaces it derives from (IsInterface names them). It starts
 * with one reference and destroys itself when the last is released. */
template <typename TInterface> class TD3DObject : public TInterface
{
public:
	virtual ~TD3DObject() = default;

	virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) override
	{
		if (!ppvObject)
		{
			return E_POINTER;
		}
		*ppvObject = nullptr;
		if (riid == IID_IUnknown || IsInterface(riid))
		{
			AddRef();
			*ppvObject = static_cast<TInterface*>(this);
			return S_OK;
		}
		return QueryOtherInterface(riid, ppvObject);
	}

	virtual ULONG AddRef() override { return RefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

	virtual ULONG Release() override
	{
		const ULONG Remaining = RefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
		if (Remaining == 0)
		{
			delete this;
		}
		return Remaining;
	}

protected:
	/** True for TInterface and each interface it derives from. */
	virtual bool IsInterface(REFIID riid) const = 0;
	/** Interfaces answered by other objects (such as the pixel reader); E_NOINTERFACE by default. */
	virtual HRESULT QueryOtherInterface(REFIID riid, void** ppvObject) { return E_NOINTERFACE; }

private:
	std::atomic<ULONG> RefCount{1};
};

/** Counts the native devices (of either Direct3D version) that exist; each device class holds one. */
class FD3DDeviceCounter
{
public:
	FD3DDeviceCounter() { ++Count; }
	~FD3DDeviceCounter() { --Count; }
	FD3DDeviceCounter(const FD3DDeviceCounter&) = delete;
	FD3DDeviceCounter& operator=(const FD3DDeviceCounter&) = delete;

	static int32_t GetLiveCount() { return Count.load(); }

private:
	static inline std::atomic<int32_t> Count{0};
};
