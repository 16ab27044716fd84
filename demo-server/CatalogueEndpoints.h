#pragma once

#include "Endpoint.h"

#include <QString>

class DemoDatabase;
class DemoServer;

// The product catalogue: the four lookups by part of a name ("prdtGroup", "prdtBrand",
// "prdtModel", "prdtCategory"), the products matching four chosen numbers ("prdtCatalogue",
// 0 matching any), one product's detail ("prdtCatalogueDetail"), its picture as image
// bytes ("prdtPicture") and its prices by unit ("prdtCataloguePricing").
class CatalogueEndpoints
{
public:
    explicit CatalogueEndpoints(DemoDatabase &db)
        : m_db(db)
    { }

    void install(DemoServer &server);

    Reply catalogue(Call &call);
    Reply detail(Call &call);
    Reply picture(Call &call);
    Reply pricing(Call &call);

private:
    struct Lookup;
    Reply lookup(Call &call, const Lookup &which);

    DemoDatabase &m_db;
};
