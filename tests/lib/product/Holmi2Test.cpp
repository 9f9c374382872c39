/*
 * Runs the shared Lumbra 6 family table for id 56, six programs to a bank.
 */
#include "Lumbra6FamilyTable.h"

TEST(Holmi2Model, AnswersItsTable) {
    ProductTest::ExpectModel(
        ProductTest::Lumbra6FamilyTable(56, "Vesk Holmi 2", "vh2", "vh2b",
                                        {{"Program", 0, "11"}, {"Program", 5, "16"}, {"Program", 6, "21"}}));
}
