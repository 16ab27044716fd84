/*
 * Registers the three enquiry screens with the navigator under one module name; the debtor ageing
 * form relies on this to push its detail by name.
 */
#include "EnquiryScreens.h"

#include "DebtorAgeingDetail_View.h"
#include "DebtorAgeingEnquiry_View.h"
#include "Navigator.h"
#include "StockBalanceEnquiry_View.h"

namespace EnquiryScreens {

void registerAll(Navigator &navigator)
{
    const QString module = QStringLiteral("Revez.Enquiries");
    navigator.registerView<StockBalanceEnquiry_View>(module);
    navigator.registerView<DebtorAgeingEnquiry_View>(module);
    navigator.registerView<DebtorAgeingDetail_View>(module);
}

} // namespace EnquiryScreens
