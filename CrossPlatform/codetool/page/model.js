// The page's picture of the hardware and the experiment's measurements: filled from the hardware
// description, kept current by the program's events.
var velmarin = velmarin || {};

velmarin.model = {
    measurements: [], sensors: [], accessories: [], outputs: [], kiwets: [], actuvos: [],
    codableInterfaces: [], viewModelId: "", secondViewModelId: "", recording: false, unitNames: {}
};

(function () {
    var model = velmarin.model;
    var listeners = [];

    velmarin.onModelChanged = function (listener) { listeners.push(listener); };
    function changed(what) {
        listeners.forEach(function (listener) { listener(what); });
    }

    function upsert(list, key, item) {
        for (var i = 0; i < list.length; ++i) {
            if (list[i][key] === item[key]) {
                for (var name in item)
                    list[i][name] = item[name];
                return;
            }
        }
        list.push(item);
    }
    function remove(list, key, value) {
        for (var i = list.length - 1; i >= 0; --i) {
            if (list[i][key] === value)
                list.splice(i, 1);
        }
    }

    // A board's name while it is the only one of its kind: the program qualifies names while there
    // are several, and the page shows the plain one again when the others have gone.
    function notePlainName(list) {
        if (list.length === 1 && typeof list[0].interfaceName === "string" && list[0].plainName === undefined)
            list[0].plainName = list[0].interfaceName;
    }

    velmarin.setHardware = function (description) {
        ["measurements", "sensors", "accessories", "outputs", "kiwets", "actuvos", "codableInterfaces"]
            .forEach(function (key) {
                model[key] = Array.isArray(description[key]) ? description[key].slice() : [];
            });
        ["kiwets", "actuvos", "codableInterfaces"].forEach(function (key) { notePlainName(model[key]); });
        changed("hardware");
    };
    velmarin.addMeasurement = function (item) {
        upsert(model.measurements, "MeasurementEUID", item);
        changed("measurements");
    };

    var interfaceLists = {
        Kiwet: "kiwets", Actuvo: "actuvos", CodableInterface: "codableInterfaces"
    };
    // Event name -> what it does to the model.
    var handlers = {
        BlocklyMeasurementAdded: function (p) { upsert(model.measurements, "MeasurementEUID", p); },
        BlocklyMeasurementRenamed: function (p) { upsert(model.measurements, "MeasurementEUID", p); },
        BlocklyDefaultUnitChanged: function (p) { upsert(model.measurements, "MeasurementEUID", p); },
        BlocklyMeasurementRemoved: function (p) { remove(model.measurements, "MeasurementEUID", p.MeasurementEUID); },
        BlocklyDataSetListUpdated: function (p) { upsert(model.measurements, "MeasurementEUID", p); },
        BlocklySensorAdded: function (p) { upsert(model.sensors, "SensorUUID", p); },
        BlocklySensorRenamed: function (p) { upsert(model.sensors, "SensorUUID", p); },
        BlocklySensorRemoved: function (p) { remove(model.sensors, "SensorUUID", p.SensorUUID); },
        BlocklyZeroedSensorAdded: function (p) { p.CanZero = 1; upsert(model.sensors, "SensorUUID", p); },
        BlocklyZeroedSensorRemoved: function (p) { p.CanZero = 0; upsert(model.sensors, "SensorUUID", p); },
        BlocklyOutputAdded: function (p) { upsert(model.outputs, "outputUUID", p); },
        BlocklyOutputRenamed: function (p) { upsert(model.outputs, "outputUUID", p); },
        BlocklyOutputRemoved: function (p) { remove(model.outputs, "outputUUID", p.outputUUID); },
        BlocklyAccessoryAdded: function (p) { upsert(model.accessories, "accessoryUUID", p); },
        BlocklyAccessoryRenamed: function (p) { upsert(model.accessories, "accessoryUUID", p); },
        BlocklyAccessoryRemoved: function (p) { remove(model.accessories, "accessoryUUID", p.accessoryUUID); },
        BlocklyActuvoChanged: function (p) { upsert(model.actuvos, "interfaceUUID", p); },
        BlocklyActuvoStatusChanged: function (p) { upsert(model.actuvos, "interfaceUUID", p); },
        BlocklyActuvoConnected: function (p) { p.connected = true; upsert(model.actuvos, "interfaceUUID", p); },
        BlocklyActuvoDisconnected: function (p) { p.connected = false; upsert(model.actuvos, "interfaceUUID", p); },
        BlocklyImportRename: function (p) { velmarin.renameImported(p.OldNames || [], p.NewNames || []); },
        BlocklyTriggerUndo: function () { velmarin.undo(false); },
        BlocklyTriggerRedo: function () { velmarin.undo(true); },
        RecordingStarted: function () { model.recording = true; },
        RecordingStopped: function () { model.recording = false; }
    };
    Object.keys(interfaceLists).forEach(function (kind) {
        var list = interfaceLists[kind];
        handlers["Blockly" + kind + "Added"] = function (p) {
            upsert(model[list], "interfaceUUID", p);
            notePlainName(model[list]);
        };
        handlers["Blockly" + kind + "Renamed"] = function (p) { upsert(model[list], "interfaceUUID", p); };
        handlers["Blockly" + kind + "Removed"] = function (p) { remove(model[list], "interfaceUUID", p.interfaceUUID); };
    });
    velmarin.eventNames = Object.keys(handlers);
    velmarin.receivedEvents = [];

    // The program raises events with "(new EventManager()).Raise(target, name, payload)".
    window.EventManager = function () {};
    window.EventManager.prototype.Raise = function (target, name, payload) {
        var mine = target === model.viewModelId || target === model.secondViewModelId;
        var handler = handlers[name];
        if (!mine || !handler) {
            console.warn("event not for this page: " + name);
            return;
        }
        velmarin.receivedEvents.push(name);
        handler(payload || {});
        changed(name);
    };

    // Choices of a hardware field: [label, value] pairs; a value no longer known stays choosable, so a
    // program keeps what it names while the board is away.
    function boardName(list, item) {
        return list.length === 1 && item.plainName !== undefined ? item.plainName : item.interfaceName;
    }

    velmarin.choices = function (kind, current) {
        var list = [];
        var push = function (label, value) {
            if (typeof value === "string" && value !== "")
                list.push([String(label || value), value]);
        };
        switch (kind) {
        case "kiwets": model.kiwets.forEach(function (i) { push(boardName(model.kiwets, i), i.interfaceUUID); }); break;
        case "actuvos": model.actuvos.forEach(function (i) { push(boardName(model.actuvos, i), i.interfaceUUID); }); break;
        case "accessories": model.accessories.forEach(function (a) { push(a.accessoryName, a.accessoryUUID); }); break;
        case "outputs": model.outputs.forEach(function (o) { push(o.outputName, o.outputUUID); }); break;
        case "zeroSensors":
            model.sensors.forEach(function (s) { if (s.CanZero) push(s.SensorName, s.SensorUUID); });
            break;
        case "measurements":
            model.measurements.forEach(function (m) { push(m.MeasurementName, m.MeasurementEUID); });
            break;
        case "numericData":
        case "textData":
            var numeric = kind === "numericData";
            model.measurements.forEach(function (m) {
                var isNumeric = typeof m.numeric === "boolean" ? m.numeric : m.MeasurementDataType === 1;
                if (m.MeasurementType === 1013 && isNumeric === numeric)
                    push(m.MeasurementName, m.MeasurementEUID);
            });
            break;
        }
        if (current && !list.some(function (c) { return c[1] === current; }))
            list.push([velmarin.text("MissingChoice", "?"), current]);
        if (list.length === 0)
            list.push([velmarin.text("NoChoice", "-"), ""]);
        return list;
    };
})();
