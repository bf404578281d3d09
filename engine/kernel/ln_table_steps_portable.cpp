// ln_table_steps_portable.cpp -- the portable form of the ln step table's loops
// (ln_table_steps.h): the algorithm of ln_table_steps_words.h with plain C++ carry chains.
#include "engine/kernel/ln_table_steps_words.h"

using namespace ln_table_steps_detail;

void ln_table_steps_portable::exp_product(unsigned char* product, const unsigned char* remainder,
                                          const LnStepTables& tables) {
    ln_table_steps_detail::exp_product<PortableChain, PortableColumns>(product, remainder, tables);
}

void ln_table_steps_portable::ln_sum(unsigned char* sum, const unsigned char* y,
                                     const LnStepTables& tables) {
    ln_table_steps_detail::ln_sum<PortableChain, PortableChain>(sum, y, tables);
}
