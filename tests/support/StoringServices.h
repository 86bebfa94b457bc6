#pragma once

#include "catalogue/Catalogue.h"
#include "design/DesignServices.h"
#include "platform/SettingsStore.h"
#include "platform/UserInterface.h"
#include "vehicledb/VehicleDb.h"

// Services for designs without windows: the catalogue and the user interface are the test's,
// saving goes into the open vehicle database, as it does in the program; the report windows are
// only counted. A window made over them keeps its layout in settingsFile.
class StoringServices final : public DesignServices {
public:
    StoringServices(const Catalogue& catalogue, UserInterface& ui, const QString& settingsFile = QString())
        : m_catalogue(&catalogue), m_ui(ui), m_store(settingsFile) {}

    // Saving goes into vehicles from now on.
    void setVehicles(VehicleDb& vehicles) { m_vehicles = &vehicles; }

    int costSheets = 0;
    int statistics = 0;
    int clearedGraphs = 0;
    int previews = 0;
    int comparisons = 0;

    const Catalogue& catalogue() const override { return *m_catalogue; }
    UserInterface& ui() override { return m_ui; }
    const SettingsStore& settingsStore() const override { return m_store; }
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
    // A test's designs are never kept against a crash.
    void keepUnsaved(int, const DesignSheet&) override {}
    void dropUnsaved(int) override {}
    int newWindowNumber() override { return ++m_lastWindow; }

private:
    VehicleDb& vehicles() const {
        if (!m_vehicles) qFatal("this test saves without a vehicle database");
        return *m_vehicles;
    }

    const Catalogue* m_catalogue;
    UserInterface& m_ui;
    SettingsStore m_store;
    VehicleDb* m_vehicles = nullptr;
    int m_lastWindow = 0;
};
