#include "game/progress/price_tag.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace brondix {

void PriceTag::SetDiscountRate(float rate) {
    if (!(rate >= 0.f && rate <= 1.f)) {
        bx::Log().warn("price: a discount of {} is not a fraction from 0 to 1; the list price stands", rate);
        rate = 0.f;
    }
    discount = rate;
}

int PriceTag::realPrice() const {
    const float paid = float(price) * (1.0f - discount);
    // The float of a large int may round above the largest int; the conversion would then be undefined.
    if (!(paid < 2147483648.0f)) return paid > 0.f ? std::numeric_limits<int>::max() : 0;
    if (paid <= -2147483648.0f) return std::numeric_limits<int>::min();
    return int(std::trunc(paid));
}

std::string PriceTag::SaleText(const std::string& saleWord) const {
    const float percent = discount * 100.0f;
    return saleWord + "\n" + std::to_string(int(std::trunc(percent))) + "%";
}

}  // namespace brondix
