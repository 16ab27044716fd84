#pragma once

class Navigator;

namespace EnquiryScreens {
// The stock balance enquiry and the debtor ageing form and detail, by name.
void registerAll(Navigator &navigator);
} // namespace EnquiryScreens
