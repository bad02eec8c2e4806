// The queue of a policy's camera records: first in, first out, across the storage it keeps and
// reuses, whether the rendering thread empties it or keeps one record waiting every frame.

#include "PivoraCameraResponseQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	std::vector<int> Drain(TPivoraCameraResponseQueue<int>& Queue)
	{
		std::vector<int> Taken;
		while (!Queue.empty())
		{
			Taken.push_back(Queue.front());
			Queue.pop_front();
		}
		return Taken;
	}

	TEST(CameraResponseQueue, TakesTheOldestAndShowsTheNewest)
	{
		TPivoraCameraResponseQueue<int> Queue;
		EXPECT_TRUE(Queue.empty());
		for (int Value = 1; Value <= 5; ++Value)
		{
			Queue.push_back(Value);
			EXPECT_EQ(Queue.back(), Value);
		}
		Queue.pop_front();
		Queue.pop_front();
		Queue.push_back(6);
		EXPECT_EQ(Queue.size(), 4u);
		EXPECT_EQ(Drain(Queue), (std::vector<int>{3, 4, 5, 6}));

		Queue.push_back(7);
		Queue.clear();
		EXPECT_TRUE(Queue.empty());
		Queue.push_back(8);
		EXPECT_EQ(Drain(Queue), (std::vector<int>{8}));
	}

	// A consumer one record behind: the queue never empties, and drops what was taken as it goes.
	TEST(CameraResponseQueue, KeepsOrderWhenNeverEmptied)
	{
		TPivoraCameraResponseQueue<int> Queue;
		Queue.push_back(0);
		std::vector<int> Taken;
		for (int Value = 1; Value <= 100; ++Value)
		{
			Queue.push_back(Value);
			EXPECT_EQ(Queue.size(), 2u);
			EXPECT_EQ(Queue.back(), Value);
			Taken.push_back(Queue.front());
			Queue.pop_front();
		}
		std::vector<int> Expected(100);
		for (int Value = 0; Value < 100; ++Value)
		{
			Expected[Value] = Value;
		}
		EXPECT_EQ(Taken, Expected);
		EXPECT_EQ(Drain(Queue), (std::vector<int>{100}));
	}
} // namespace
