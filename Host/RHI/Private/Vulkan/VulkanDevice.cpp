/*
 * Sets up the process's single Vulkan device and gives other code memory-type lookup, queue
 * submission and a blocking way to run one-off GPU work. The constructor goes through instance,
 * physical device, queue family, logical device and pool in that order, as each step needs the one
 * before, and a failed step ends the process, so Get never returns a half-built device. Two
 * mutexes guard the queue and the one-time pool; RunAndWait takes the pool's first and then,
 * through Submit, the queue's.
 */
#include "VulkanDevice.h"

#include "VulkanDriverPreload.h"

#include <vector>

DEFINE_LOG_CATEGORY(LogVulkanRHI);

bool VulkanSucceeded(VkResult Result, const char* Call)
{
	// Anything but VK_SUCCESS counts as failure, including the positive status codes: a VK_TIMEOUT
	// from a wait is logged and answers false.
	if (Result == VK_SUCCESS)
	{
		return true;
	}
	UE_LOG(LogVulkanRHI, Error, TEXT("%s failed with VkResult %d"), *FString(Call), int32(Result));
	return false;
}

FVulkanDevice& FVulkanDevice::Get()
{
	// Never destroyed: the driver's worker threads and the objects of other statics may use it until the process ends.
	static FVulkanDevice* Instance = new FVulkanDevice();
	return *Instance;
}

void FVulkanDevice::Fail(const FString& What)
{
	UE_LOG(LogVulkanRHI, Fatal,
	       TEXT("No usable Vulkan 1.3 device: %s. The host renders through Vulkan; on a machine "
	            "without a GPU install the CPU device (package mesa-vulkan-drivers)."),
	       *What);
	// Keeps the noreturn promise even if the fatal log call comes back.
	abort();
}

FVulkanDevice::FVulkanDevice()
{
	PreloadCpuVulkanDriver();

	VkApplicationInfo Application{VK_STRUCTURE_TYPE_APPLICATION_INFO};
	Application.pApplicationName = "pivora-host";
	Application.pEngineName = "pivora-host";
	Application.apiVersion = VK_API_VERSION_1_3;
	VkInstanceCreateInfo InstanceInfo{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
	InstanceInfo.pApplicationInfo = &Application;
	if (vkCreateInstance(&InstanceInfo, nullptr, &Instance) != VK_SUCCESS)
	{
		Fail(TEXT("the Vulkan instance could not be created"));
	}

	uint32 DeviceCount = 0;
	vkEnumeratePhysicalDevices(Instance, &DeviceCount, nullptr);
	if (DeviceCount == 0)
	{
		Fail(TEXT("no Vulkan device was found"));
	}
	std::vector<VkPhysicalDevice> Devices(DeviceCount);
	vkEnumeratePhysicalDevices(Instance, &DeviceCount, Devices.data());
	PhysicalDevice = Devices[0];

	VkPhysicalDeviceProperties Properties;
	vkGetPhysicalDeviceProperties(PhysicalDevice, &Properties);
	DeviceName = FString(Properties.deviceName);
	// The version requested for the instance does not bind the device, which reports its own. A
	// 1.2 device would get this far and must be turned away here.
	if (Properties.apiVersion < VK_API_VERSION_1_3)
	{
		Fail(FString::Printf(TEXT("the device '%s' supports only Vulkan %d.%d"), *DeviceName,
		                     int32(VK_API_VERSION_MAJOR(Properties.apiVersion)),
		                     int32(VK_API_VERSION_MINOR(Properties.apiVersion))));
	}
	vkGetPhysicalDeviceMemoryProperties(PhysicalDevice, &MemoryProperties);

	uint32 FamilyCount = 0;
	vkGetPhysicalDeviceQueueFamilyProperties(PhysicalDevice, &FamilyCount, nullptr);
	std::vector<VkQueueFamilyProperties> Families(FamilyCount);
	vkGetPhysicalDeviceQueueFamilyProperties(PhysicalDevice, &FamilyCount, Families.data());
	bool bFoundGraphics = false;
	// Stops at the first family with graphics support. Vulkan guarantees that such a family can
	// also do transfers, so copies can share the one queue.
	for (uint32 Index = 0; Index < FamilyCount && !bFoundGraphics; ++Index)
	{
		if (Families[Index].queueFlags & VK_QUEUE_GRAPHICS_BIT)
		{
			QueueFamily = Index;
			bFoundGraphics = true;
		}
	}
	if (!bFoundGraphics)
	{
		Fail(FString::Printf(TEXT("the device '%s' has no graphics queue"), *DeviceName));
	}

	const float Priority = 1.0f;
	VkDeviceQueueCreateInfo QueueInfo{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
	QueueInfo.queueFamilyIndex = QueueFamily;
	QueueInfo.queueCount = 1;
	QueueInfo.pQueuePriorities = &Priority;

	VkPhysicalDeviceVulkan13Features Features13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
	Features13.dynamicRendering = VK_TRUE;
	Features13.synchronization2 = VK_TRUE;
	VkPhysicalDeviceVulkan12Features Features12{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_2_FEATURES};
	Features12.timelineSemaphore = VK_TRUE;
	// The feature structs form a chain, DeviceInfo to Features12 to Features13. Dropping a link
	// would leave the features behind it disabled, although device creation would still succeed.
	Features12.pNext = &Features13;
	const char* Extensions[] = {VK_KHR_PUSH_DESCRIPTOR_EXTENSION_NAME};

	VkDeviceCreateInfo DeviceInfo{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
	DeviceInfo.pNext = &Features12;
	DeviceInfo.queueCreateInfoCount = 1;
	DeviceInfo.pQueueCreateInfos = &QueueInfo;
	DeviceInfo.enabledExtensionCount = 1;
	DeviceInfo.ppEnabledExtensionNames = Extensions;
	if (vkCreateDevice(PhysicalDevice, &DeviceInfo, nullptr, &Device) != VK_SUCCESS)
	{
		Fail(FString::Printf(TEXT("the device '%s' refused dynamic rendering, timeline semaphores or push descriptors"),
		                     *DeviceName));
	}
	vkGetDeviceQueue(Device, QueueFamily, 0, &Queue);
	// An extension command has to be fetched from the device, and the pointer is valid only
	// because the extension was enabled above.
	CmdPushDescriptorSet =
	    reinterpret_cast<PFN_vkCmdPushDescriptorSetKHR>(vkGetDeviceProcAddr(Device, "vkCmdPushDescriptorSetKHR"));

	VkCommandPoolCreateInfo PoolInfo{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
	PoolInfo.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
	PoolInfo.queueFamilyIndex = QueueFamily;
	if (vkCreateCommandPool(Device, &PoolInfo, nullptr, &OneTimePool) != VK_SUCCESS)
	{
		Fail(TEXT("the command pool could not be created"));
	}

	UE_LOG(LogVulkanRHI, Log, TEXT("Vulkan device: %s"), *DeviceName);
}

int32 FVulkanDevice::FindMemoryType(uint32 TypeBits, VkMemoryPropertyFlags Required) const
{
	for (uint32 Index = 0; Index < MemoryProperties.memoryTypeCount; ++Index)
	{
		// Bit i of TypeBits stands for memory type i, and all Required bits must be present. With
		// TypeBits 0b0110 type 0 is skipped; if type 1 is only device-local and type 2 is
		// host-visible and coherent, asking for those last two gives 2.
		if ((TypeBits & (1u << Index)) && (MemoryProperties.memoryTypes[Index].propertyFlags & Required) == Required)
		{
			return int32(Index);
		}
	}
	return -1;
}

VkMemoryPropertyFlags FVulkanDevice::GetMemoryTypeFlags(uint32 TypeIndex) const
{
	// TypeIndex is not range-checked, so a -1 from FindMemoryType must be handled before calling
	// this.
	return MemoryProperties.memoryTypes[TypeIndex].propertyFlags;
}

VkResult FVulkanDevice::Submit(const VkSubmitInfo& Info, VkFence Fence)
{
	// Vulkan requires the caller to synchronise access to a queue. The lock covers only the
	// submission, not the GPU's work, so other threads can submit while earlier work runs.
	std::lock_guard<std::mutex> Guard(QueueLock);
	return vkQueueSubmit(Queue, 1, &Info, Fence);
}

bool FVulkanDevice::RunAndWait(const std::function<void(VkCommandBuffer)>& Record)
{
	// Held until the GPU has finished, because the pool may be used by one thread at a time for
	// allocating, recording and freeing. Calls therefore run one after another, and Record must
	// not call RunAndWait itself: the mutex is not recursive and would deadlock.
	std::lock_guard<std::mutex> Guard(OneTimePoolLock);
	VkCommandBufferAllocateInfo AllocateInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
	AllocateInfo.commandPool = OneTimePool;
	AllocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
	AllocateInfo.commandBufferCount = 1;
	VkCommandBuffer Commands = VK_NULL_HANDLE;
	if (!VK_CHECKED(vkAllocateCommandBuffers(Device, &AllocateInfo, &Commands)))
	{
		return false;
	}
	VkCommandBufferBeginInfo BeginInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
	BeginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
	vkBeginCommandBuffer(Commands, &BeginInfo);
	Record(Commands);
	vkEndCommandBuffer(Commands);

	VkFenceCreateInfo FenceInfo{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
	VkFence Done = VK_NULL_HANDLE;
	bool bSucceeded = VK_CHECKED(vkCreateFence(Device, &FenceInfo, nullptr, &Done));
	if (bSucceeded)
	{
		VkSubmitInfo SubmitInfo{VK_STRUCTURE_TYPE_SUBMIT_INFO};
		SubmitInfo.commandBufferCount = 1;
		SubmitInfo.pCommandBuffers = &Commands;
		// The wait has no timeout, so it must be skipped when the submission fails: nothing would
		// ever signal the fence.
		bSucceeded =
		    VK_CHECKED(Submit(SubmitInfo, Done)) && VK_CHECKED(vkWaitForFences(Device, 1, &Done, VK_TRUE, UINT64_MAX));
		vkDestroyFence(Device, Done, nullptr);
	}
	vkFreeCommandBuffers(Device, OneTimePool, 1, &Commands);
	return bSucceeded;
}
