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

}  // namespace
