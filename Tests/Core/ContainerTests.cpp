// TArray, TMap and TSet: byte buffers, bounds, case-insensitive string keys and insertion order.
#include "CoreMinimal.h"
#include "Containers/ArrayView.h"
#include "Containers/IndirectArray.h"

#include <gtest/gtest.h>

namespace
{
	// Checks the containers through small sequences whose results can be worked out by hand:
	// arrays are grown, edited, sorted and walked, maps and sets are probed with keys that differ
	// only in case, and iteration order is compared after removals. Each test builds its own
	// containers and shares nothing with the others. Accesses that must stop the process come
	// last, as death tests.
	TEST(Array, GrowsAsByteBuffer)
	{
		TArray<uint8> Bytes;
		const int32 First = Bytes.AddUninitialized(3);
		Bytes[0] = 1;
		Bytes[1] = 2;
		Bytes[2] = 3;
		EXPECT_EQ(First, 0);
		const int32 Zeroed = Bytes.AddZeroed(2);
		EXPECT_EQ(Zeroed, 3);
		const uint8 More[] = {7, 8};
		Bytes.Append(More, 2);
		// The source is the array's own buffer, so Append must still read 1 and 2 correctly if
		// making room moves that buffer.
		Bytes.Append(Bytes.GetData(), 2);
		const TArray<uint8> Expected = {1, 2, 3, 0, 0, 7, 8, 1, 2};
		EXPECT_EQ(Bytes, Expected);
		Bytes.SetNumZeroed(12);
		EXPECT_EQ(Bytes.Last(), 0);
		// Dropping 1, 2 and 3 from the twelve bytes leaves nine, headed by the first zeroed one;
		// the insert below makes ten.
		Bytes.RemoveAt(0, 3);
		EXPECT_EQ(Bytes[0], 0);
		Bytes.Insert(9, 0);
		EXPECT_EQ(Bytes[0], 9);
		EXPECT_EQ(Bytes.Num(), 10);
		Bytes.Reset();
		EXPECT_TRUE(Bytes.IsEmpty());
		// Reset empties the array but keeps its allocation, so the capacity still covers the ten
		// elements it held.
		EXPECT_GE(Bytes.Max(), 10);
	}

	TEST(Array, EditingSearchingAndSorting)
	{
		TArray<FString> Names = {TEXT("b"), TEXT("A"), TEXT("c"), TEXT("a")};
		EXPECT_EQ(Names.Find(TEXT("B")), 0) << "FString == ignores case";
		// "C" equals the "c" already at index 2, so nothing is added and the existing index comes
		// back.
		EXPECT_EQ(Names.AddUnique(TEXT("C")), 2);
		// Both "A" and "a" match, which leaves "b" and "c".
		EXPECT_EQ(Names.Remove(TEXT("a")), 2);
		EXPECT_EQ(Names.Num(), 2);
		Names.Emplace(TEXT("Z"));
		Names.Sort();
		// The order is b, c, Z because sorting ignores case too; by character code Z would come
		// first.
		EXPECT_TRUE(Names[0].Equals(TEXT("b")) && Names[2].Equals(TEXT("Z")));
		EXPECT_EQ(Names.RemoveAll([](const FString& Name) { return Name.Len() == 1; }), 3);

		int32 Values[] = {3, 1, 2};
		TArray<int32*> Pointers = {&Values[0], &Values[1], &Values[2]};
		Pointers.Sort();
		EXPECT_EQ(*Pointers[0], 1) << "sorting pointers orders what they point at";
		EXPECT_EQ(*Pointers[2], 3);

		TArray<int32> Numbers = {5, 6, 7, 8};
		for (auto It = Numbers.CreateIterator(); It; ++It)
		{
			// Removing while walking goes through the iterator: 6 and 8 are taken out, 5 and 7
			// stay.
			if (*It % 2 == 0)
			{
				It.RemoveCurrent();
			}
		}
		EXPECT_EQ(Numbers, (TArray<int32>{5, 7}));
		const int32* Found = Numbers.FindByPredicate([](int32 V) { return V > 6; });
		ASSERT_NE(Found, nullptr);
		EXPECT_EQ(*Found, 7);
		EXPECT_TRUE(Numbers.ContainsByPredicate([](int32 V) { return V == 5; }));

		TArrayView<const int32> View(Numbers);
		EXPECT_EQ(View.Num(), 2);
		EXPECT_EQ(View.Slice(1, 1)[0], 7);
	}

	TEST(Array, ReferencesToAddedElementsSurviveGrowth)
	{
		TArray<FString> Names;
		for (int32 Index = 0; Index < 64; ++Index)
		{
			// Each returned reference is used before the next add, since a later growth may move
			// the elements. It must point into the buffer as it is after its own add has grown it.
			Names.AddDefaulted_GetRef() = FString::FromInt(Index);
			Names.Add_GetRef(TEXT("copy")).Append(TEXT("!"));
			Names.AddZeroed_GetRef();
		}
		ASSERT_EQ(Names.Num(), 192);
		// Every round adds three elements, so round 63 starts at index 189: the number, then
		// "copy!", then a zeroed string at 191.
		EXPECT_EQ(Names[189], TEXT("63"));
		EXPECT_EQ(Names[190], TEXT("copy!"));
	}

	TEST(Array, IndirectArrayKeepsAddresses)
	{
		TIndirectArray<FString> Strings;
		Strings.Add(new FString(TEXT("one")));
		// The array holds pointers to separately allocated strings and owns them. Growth moves
		// only the pointers, so this address must stay the same through the hundred adds below.
		FString* First = &Strings[0];
		for (int32 Index = 0; Index < 100; ++Index)
		{
			Strings.Add(new FString(TEXT("more")));
		}
		EXPECT_EQ(&Strings[0], First);
		int32 Count = 0;
		for (const FString& Text : Strings)
		{
			Count += Text.IsEmpty() ? 0 : 1;
		}
		EXPECT_EQ(Count, 101);
	}

	TEST(Map, StringKeysIgnoreCaseAndKeepInsertionOrder)
	{
		TMap<FString, int32> Streams;
		Streams.Add(TEXT("Main"), 1);
		Streams.Add(TEXT("Side"), 2);
		Streams.Add(TEXT("Top"), 3);
		// "MAIN" finds the pair stored as "Main" and replaces both key and value, so the count
		// stays at three and the pair keeps its first place.
		Streams.Add(TEXT("MAIN"), 10);
		EXPECT_EQ(Streams.Num(), 3);
		ASSERT_NE(Streams.Find(TEXT("main")), nullptr);
		EXPECT_EQ(*Streams.Find(TEXT("main")), 10);
		// A missing key yields a default-constructed value, here 0, without being added.
		EXPECT_EQ(Streams.FindRef(TEXT("missing")), 0);
		EXPECT_EQ(Streams.FindOrAdd(TEXT("side")), 2);
		Streams.FindOrAdd(TEXT("Back")) = 4;

		TArray<FString> Keys;
		Streams.GenerateKeyArray(Keys);
		ASSERT_EQ(Keys.Num(), 4);
		EXPECT_TRUE(Keys[0].Equals(TEXT("MAIN"), ESearchCase::CaseSensitive))
		    << "adding a present key replaces the pair in place";
		EXPECT_TRUE(Keys[1].Equals(TEXT("Side"), ESearchCase::CaseSensitive));
		EXPECT_TRUE(Keys[3].Equals(TEXT("Back"), ESearchCase::CaseSensitive));

		EXPECT_EQ(Streams.Remove(TEXT("SIDE")), 1);
		EXPECT_EQ(Streams.Remove(TEXT("SIDE")), 0);
		for (auto It = Streams.CreateIterator(); It; ++It)
		{
			if (It.Value() == 3)
			{
				It.RemoveCurrent();
			}
		}
		int32 Sum = 0;
		for (const auto& Pair : Streams)
		{
			Sum += Pair.Value;
		}
		// Side went by key and Top by value, which leaves 10 for MAIN and 4 for Back.
		EXPECT_EQ(Sum, 14);
		EXPECT_FALSE(Streams.Contains(TEXT("top")));
	}

	TEST(Map, OrderSurvivesManyRemovals)
	{
		TMap<int32, int32> Values;
		for (int32 Index = 0; Index < 200; ++Index)
		{
			Values.Add(Index, Index * 2);
		}
		for (int32 Index = 0; Index < 200; Index += 2)
		{
			Values.Remove(Index);
		}
		// The hundred even keys removed above leave gaps. If these new keys filled them, a key of
		// 200 or more would turn up among the odd ones and break the rising order checked below.
		for (int32 Index = 200; Index < 300; ++Index)
		{
			Values.Add(Index, Index * 2);
		}
		int32 Previous = -1;
		int32 Count = 0;
		for (const auto& Pair : Values)
		{
			EXPECT_GT(Pair.Key, Previous);
			EXPECT_EQ(Pair.Value, Pair.Key * 2);
			EXPECT_TRUE(Pair.Key >= 200 || Pair.Key % 2 == 1);
			Previous = Pair.Key;
			++Count;
		}
		// One hundred odd keys below 200 remain, and one hundred keys from 200 to 299 were added.
		EXPECT_EQ(Count, 200);
		EXPECT_EQ(Values.FindChecked(151), 302);
	}

	TEST(Set, NameAndStringElements)
	{
		TSet<FString> Levels;
		Levels.Add(TEXT("Persistent"));
		Levels.Add(TEXT("PERSISTENT"));
		Levels.Add(TEXT("Sub"));
		EXPECT_EQ(Levels.Num(), 2);
		EXPECT_TRUE(Levels.Contains(TEXT("sub")));
		// As in the map, adding an equal element replaces the stored one, so the later spelling is
		// kept.
		EXPECT_TRUE(Levels.Array()[0].Equals(TEXT("PERSISTENT")));
		EXPECT_EQ(Levels.Remove(TEXT("persistent")), 1);

		TSet<FName> Names;
		Names.Add(FName(TEXT("CoreSetName")));
		EXPECT_TRUE(Names.Contains(FName(TEXT("coresetname"))));
		bool bAlreadyInSet = false;
		// The optional flag reports that an equal name was present; FName comparison ignores case.
		Names.Add(FName(TEXT("CORESETNAME")), &bAlreadyInSet);
		EXPECT_TRUE(bAlreadyInSet);
	}

	class ContainerDeathTest : public testing::Test
	{
	protected:
		void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};

	TEST_F(ContainerDeathTest, OutOfBoundsAccessStops)
	{
		TArray<int32> Numbers = {1, 2};
		// Index 2 equals the element count and is the first one out of range.
		EXPECT_DEATH(Numbers[2] = 0, "Array index out of bounds: 2 from an array of size 2");
		// The start is valid but the range is not: two elements from index 1 would need an index
		// 2.
		EXPECT_DEATH(Numbers.RemoveAt(1, 2), "Array range out of bounds");
		const FString Text(TEXT("ab"));
		EXPECT_DEATH((void)Text[5], "String index out of bounds");
		TMap<int32, int32> Empty;
		EXPECT_DEATH(Empty.FindChecked(3), "Assertion failed");
	}
} // namespace
