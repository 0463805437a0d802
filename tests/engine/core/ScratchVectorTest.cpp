#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ScratchVector.h"

using engine::ScratchVector;

namespace {

TEST(ScratchVectorTest, NestedScopesGetTheirOwnVectorsAndEachComesBackEmptyWithItsStorage) {
    const int* outerStorage = nullptr;
    const int* innerStorage = nullptr;
    {
        ScratchVector<int> outer;
        outer->assign({1, 2, 3, 4, 5, 6, 7, 8});
        outerStorage = outer->data();
        {
            ScratchVector<int> inner;  // a walk started again from a callback of the first
            EXPECT_TRUE(inner->empty());
            inner->assign(100, 7);
            innerStorage = inner->data();
            EXPECT_NE(innerStorage, outerStorage);
            EXPECT_EQ(outer->size(), 8u) << "the nested scope took the outer scope's vector";
        }
        EXPECT_EQ((*outer)[7], 8);
    }
    // Taken again, in either order: empty, and in storage kept from before.
    ScratchVector<int> first;
    ScratchVector<int> second;
    EXPECT_TRUE(first->empty()) << "a vector came back with the entries of its last use";
    EXPECT_TRUE(second->empty()) << "a vector came back with the entries of its last use";
    const std::vector<const int*> storage{first->data(), second->data()};
    EXPECT_NE(std::find(storage.begin(), storage.end(), outerStorage), storage.end());
    EXPECT_NE(std::find(storage.begin(), storage.end(), innerStorage), storage.end());
    EXPECT_GE(first->capacity() + second->capacity(), 108u);
}

// A depth that has only held one item so far (a ground slot with a single prop) meets a longer
// short list late (a floor's twelve grounds, a slot with a prop and an obstacle): it fills the
// storage the depth already has.
TEST(ScratchVectorTest, AShortListMetLateAtADepthFitsTheStorageItHas) {
    struct Item {
        int value;
    };  // a type of its own, so that its vectors are made by this test
    {
        ScratchVector<Item> first;
        first->push_back({1});
    }
    ScratchVector<Item> again;
    const Item* storage = again->data();
    for (int i = 0; i < 12; ++i)
        again->push_back({i});
    EXPECT_EQ(again->data(), storage) << "the list grew its vector";
}

}  // namespace
