#pragma once

#include "catalogue/Catalogue.h"
#include "design/DesignServices.h"
#include "vehicledb/VehicleDb.h"

// Services for designs without windows: the catalogue is the test's, saving goes into the open
// vehicle database, as it does in the program; the report windows are only counted.
class StoringServices final : public DesignServices {
public:
    explicit StoringServices(const Catalogue& catalogue) : m_catalogue(&catalogue) {}

    // Saving goes into vehicles from now on.
    void setVehicles(VehicleDb& vehicles) { m_vehicles = &vehicles; }

    int costSheets = 0;
    int statistics = 0;
    int clearedGraphs = 0;
    int previews = 0;
    int comparisons = 0;

    const Catalogue& catalogue() const override { return *m_catalogue; }
    bool saveDesign(DesignSheet& sheet) override { return vehicles().zDoSave(sheet); }
    // Without a vehicle database none is open.
    bool isOpenDatabase(const QString& path) const override {
        return m_vehicles && m_vehicles->isOpenDatabase(path);
    }
    void zGenVhlCost(const DesignSheet&) override { ++costSheets; }
    void zGenVhlStats(const DesignSheet&) override { ++statistics; }
    void clearGraph() override { ++clearedGraphs; }
    void zPrintPreview(DesignSheet&) override { ++previews; }
    void compareDesign(const DesignSheet&) override { ++comparisons; }

private:
    VehicleDb& vehicles() const {
        if (!m_vehicles) qFatal("this test saves without a vehicle database");
        return *m_vehicles;
    }

    const Catalogue* m_catalogue;
    VehicleDb* m_vehicles = nullptr;
};
