// A first-in first-out queue that keeps its storage: the camera records a policy queues every frame and
// the rendering thread takes one by one. Its storage grows only while more records wait than ever
// before, so once a run's rendering keeps pace, appending allocates nothing. The member names are the
// standard containers' for the same operations. It is not synchronised: its owner guards it.

#pragma once

#include <cstddef>
#include <utility>
#include <vector>

template <typename ElementType> class TPivoraCameraResponseQueue
{
public:
	bool empty() const { return Head == Items.size(); }
	std::size_t size() const { return Items.size() - Head; }

	// The oldest and the newest element; the queue must not be empty.
	ElementType& front() { return Items[Head]; }
	const ElementType& front() const { return Items[Head]; }
	ElementType& back() { return Items.back(); }
	const ElementType& back() const { return Items.back(); }

	void push_back(const ElementType& Element)
	{
		// The taken elements before Head are dropped once they are at least half of the storage, so
		// that a queue never emptied does not grow without bound.
		if (Head > 0 && Head * 2 >= Items.size())
		{
			Items.erase(Items.begin(), Items.begin() + std::ptrdiff_t(Head));
			Head = 0;
		}
		Items.push_back(Element);
	}

	// Takes the oldest element; the queue must not be empty.
	void pop_front()
	{
		++Head;
		if (Head == Items.size())
		{
			clear();
		}
	}

	void clear()
	{
		Items.clear();
		Head = 0;
	}

private:
	std::vector<ElementType> Items;
	// The index of the oldest element still queued.
	std::size_t Head = 0;
};
