// The editor: the workspace, the calls the program makes on the page and the requests it sends.
var velmarin = velmarin || {};

(function () {
    var workspace = null;
    var hasBlocks = false;
    var uses = {};
    var lastUndoGroup = null;
    var loadingXml = false;
    var model = velmarin.model;

    // Blockly's message files by our language abbreviations.
    var blocklyLanguages = { enu: "en", dex: "de" };

    function toolbox() {
        var category = function (id, fallback, colour, types, extra) {
            var contents = (extra || []).concat(types.map(function (type) { return { kind: "block", type: type }; }));
            return { kind: "category", name: velmarin.text(id, fallback), colour: colour, contents: contents };
        };
        var number = function (type, inputs) {
            var block = { kind: "block", type: type, inputs: {} };
            Object.keys(inputs).forEach(function (name) {
                block.inputs[name] = { shadow: { type: "math_number", fields: { NUM: inputs[name] } } };
            });
            return block;
        };
        return { kind: "categoryToolbox", contents: [
            category("CategoryLogic", "Logic", 210, ["controls_if", "logic_compare", "logic_operation",
                "logic_negate", "logic_boolean"]),
            category("CategoryLoops", "Loops", 120, ["controls_whileUntil", "controls_for",
                "controls_flow_statements"], [number("controls_repeat_ext", { TIMES: 10 })]),
            category("CategoryMath", "Math", 230, ["math_number", "math_arithmetic", "math_single",
                "math_round", "math_modulo", "math_random_int"]),
            category("CategoryText", "Text", 160, ["text", "text_join", "text_length", "text_print"]),
            { kind: "category", name: velmarin.text("CategoryVariables", "Variables"), colour: 330, custom: "VARIABLE" },
            { kind: "category", name: velmarin.text("CategoryFunctions", "Functions"), colour: 290, custom: "PROCEDURE" },
            category("CategoryMeasurements", "Measurements", 200, ["read_measurement", "data_last_text",
                "data_set_list"], [{ kind: "button", text: velmarin.text("NewNumericData", "New number data set…"),
                callbackKey: "newNumeric" }, { kind: "button", text: velmarin.text("NewTextData", "New text data set…"),
                callbackKey: "newText" }, number("write_numeric_data", { VALUE: 0 }), "write_text_data"].map(function (item) {
                    return typeof item === "string" ? { kind: "block", type: item } : item;
                })),
            category("CategoryTime", "Time", 120, ["elapsed_time"], [number("wait_ms", { MS: 1000 })]),
            category("CategoryOutputs", "Outputs", 20, ["set_output_waveform", "enable_output", "zero_sensor",
                "fire_ballistic_cart", "fire_trigger_dropper"], [number("set_output_voltage", { VALUE: 1 }),
                number("set_output_frequency", { VALUE: 100 })]),
            category("CategoryKiwet", "Kiwet", 290, [], [number("set_kiwet_led", { LEVEL: 5 }),
                number("set_kiwet_leds", { LEVEL: 5 }), number("set_kiwet_5x5", { LEVEL: 5 }),
                number("set_kiwet_rgb", { RED: 10, GREEN: 0, BLUE: 0 })]),
            category("CategoryActuvo", "Actuvo", 330, ["set_actuvo_execution", "set_actuvo_signals",
                "set_actuvo_signal", "set_actuvo_power_output", "set_actuvo_voltage_board_led"],
                [number("set_actuvo_servo", { VALUE: 0, SECONDS: 1 }), number("set_actuvo_dc_motor", { PERCENT: 50 }),
                number("set_grow_light", { RED: 5, BLUE: 5 }), number("set_actuvo_dual_stepper",
                    { A_SPEED: 1, A_ACCEL: 1, A_DIST: 1, B_SPEED: 1, B_ACCEL: 1, B_DIST: 1 })]),
            category("CategoryCanvas", "Drawing", 60, ["canvas_clear", "canvas_layer", "canvas_5x5_sprite"],
                [number("canvas_move_draw", { X: 0, Y: 0 }), number("canvas_pen", { RED: 0, GREEN: 0, BLUE: 0, WIDTH: 1 }),
                number("canvas_figure", { WIDTH: 10, HEIGHT: 10, ANGLE: 0 }),
                number("canvas_named_sprite", { WIDTH: 10, HEIGHT: 10, ANGLE: 0 })])
        ] };
    }

    // Boxes of the page itself go through the program's message box.
    function messageBox(message, buttons) {
        return velmarin.ask(-4, { options: { title: velmarin.text("Title", "Blocks"), message: String(message),
            buttonList: buttons.map(function (id) { return { id: id }; }) } })
            .then(function (reply) { return reply.id; });
    }

    function codeBlocks() {
        return workspace ? workspace.getAllBlocks(false).filter(function (b) { return !b.isShadow(); }) : [];
    }
    function reportHasBlocks() {
        var now = codeBlocks().length > 0;
        if (now === hasBlocks)
            return;
        hasBlocks = now;
        velmarin.request(65, { hasBlocks: now });
    }

    // Raises and lowers the use counts of what the blocks name, per block, by difference.
    function referencesOf(block) {
        var list = [];
        Object.keys(velmarin.useKeys).forEach(function (field) {
            var value = block.getField(field) ? block.getFieldValue(field) : null;
            if (luaText.isEuid(value))
                list.push(field + "|" + value);
        });
        if (block.type === "set_actuvo_dual_stepper" && luaText.isEuid(block.getFieldValue("InterfaceUID")))
            list.push("steppers|" + block.getFieldValue("InterfaceUID"));
        if ((block.type === "set_actuvo_dc_motor" || block.type === "set_actuvo_signal")
            && luaText.isEuid(block.getFieldValue("InterfaceUID")))
            list.push("port|" + block.getFieldValue("InterfaceUID") + "|" + block.getFieldValue("PORT"));
        return list;
    }
    function sendUse(reference, raise) {
        var parts = reference.split("|");
        if (parts[0] === "steppers")
            velmarin.request(raise ? 18 : 19, { interfaceEUID: parts[1] });
        else if (parts[0] === "port")
            velmarin.request(raise ? 22 : 23, { interfaceEUID: parts[1], portIndex: Number(parts[2]) });
        else {
            var key = velmarin.useKeys[parts[0]];
            var params = {};
            params[key[2]] = parts[1];
            velmarin.request(raise ? key[0] : key[1], params);
        }
    }
    function updateUses() {
        var now = {};
        codeBlocks().forEach(function (block) { now[block.id] = referencesOf(block); });
        Object.keys(uses).concat(Object.keys(now)).forEach(function (id) {
            var before = uses[id] || [];
            var after = now[id] || [];
            before.filter(function (r) { return after.indexOf(r) < 0; }).forEach(function (r) { sendUse(r, false); });
            after.filter(function (r) { return before.indexOf(r) < 0; }).forEach(function (r) { sendUse(r, true); });
        });
        uses = now;
    }

    // Measurements an import could not bind, by their EUID: the blocks that still name them.
    var unresolved = {};
    var measurementField = "Measurement Name";
    function unresolvedGroupOf(blockId) {
        return Object.keys(unresolved).find(function (euid) { return unresolved[euid].indexOf(blockId) >= 0; });
    }
    function resolveMeasurement(event) {
        if (event.type !== Blockly.Events.BLOCK_CHANGE || event.name !== measurementField)
            return;
        var euid = unresolvedGroupOf(event.blockId);
        if (euid === undefined)
            return;
        var ids = unresolved[euid];
        delete unresolved[euid];
        // The student's choice in one block stands for every block of the same measurement, in the
        // undo step of that choice: the choice gets a group when it had none, before it is reported.
        if (!event.group)
            event.group = Blockly.utils.idGenerator.genUid();
        var group = Blockly.Events.getGroup();
        Blockly.Events.setGroup(event.group);
        ids.forEach(function (id) {
            var block = workspace.getBlockById(id);
            if (!block || !block.getField(measurementField))
                return;
            if (block.getFieldValue(measurementField) !== event.newValue)
                block.setFieldValue(event.newValue, measurementField);
            block.setWarningText(null);
        });
        Blockly.Events.setGroup(group);
    }

    function onWorkspaceChange(event) {
        if (event.isUiEvent)
            return;
        if (event.type === Blockly.Events.FINISHED_LOADING)
            return;
        resolveMeasurement(event);
        updateUses();
        reportHasBlocks();
        if (!event.recordUndo || loadingXml)
            return;
        // One undo step for each group of changes (a drag, a paste of several blocks).
        var group = event.group || "";
        if (group !== "" && group === lastUndoGroup)
            return;
        lastUndoGroup = group;
        velmarin.undoSteps = (velmarin.undoSteps || 0) + 1;
        velmarin.request(64, { undoInfo: group !== "" ? group : Blockly.utils.idGenerator.genUid() });
    }

    velmarin.undo = function (redo) {
        if (workspace)
            workspace.undo(redo);
    };

    // Data sets of code: the program keeps them; a refused rename or delete keeps the page's too.
    velmarin.createDataSet = function (name, numeric) {
        return velmarin.ask(numeric ? 3 : 1, { name: String(name) }).then(function (reply) {
            if (reply.result !== true)
                return null;
            velmarin.addMeasurement({ MeasurementEUID: reply.MeasurementEUID, MeasurementName: reply.Name,
                MeasurementType: 1013, numeric: reply.numeric === true });
            return reply.MeasurementEUID;
        });
    };
    velmarin.renameDataSet = function (euid, name) {
        return velmarin.ask(5, { euid: euid, name: String(name) }).then(function (reply) {
            if (reply.result !== true)
                return false;
            velmarin.addMeasurement({ MeasurementEUID: euid, MeasurementName: reply.Name });
            return true;
        });
    };
    velmarin.deleteDataSet = function (euid) {
        return velmarin.ask(6, { euid: euid }).then(function (reply) {
            if (reply.result !== true)
                return false;
            model.measurements = model.measurements.filter(function (m) { return m.MeasurementEUID !== euid; });
            return true;
        });
    };
    function promptDataSet(numeric) {
        Blockly.dialog.prompt(velmarin.text("DataSetName", "Name of the data set:"), "", function (name) {
            if (name)
                velmarin.createDataSet(name, numeric);
        });
    }

    // Imports rename clashing variables the program settled.
    velmarin.renameImported = function (oldNames, newNames) {
        if (!workspace)
            return;
        oldNames.forEach(function (oldName, i) {
            var variable = workspace.getVariableMap().getVariable(oldName);
            if (variable && typeof newNames[i] === "string")
                workspace.getVariableMap().renameVariable(variable, newNames[i]);
        });
    };

    // The file menu.
    velmarin.exportBlocks = function () {
        return velmarin.ask(-7, { type: "SAVE_BLOCKS" }).then(function (chosen) {
            if (!chosen.filePath)
                return false;
            return velmarin.ask(30, { BlocklyXML: app.GetXML() }).then(function (check) {
                if (check.hasErrors === true) {
                    var names = check.errorArgs && Array.isArray(check.errorArgs.Names) ? check.errorArgs.Names : [];
                    return messageBox(velmarin.text("ExportInvalid", "These measurements cannot be exported:") + " "
                        + names.join(", "), ["ok"]).then(function () { return false; });
                }
                velmarin.request(31, { FileName: chosen.filePath });
                return true;
            });
        });
    };
    // Block XML from files and add-ins: blocks of types this page does not know are left out (with
    // what hangs below them), so that the rest still loads.
    function readableDom(text) {
        var dom = Blockly.utils.xml.textToDom(String(text));
        var unknown = [];
        Array.prototype.forEach.call(dom.querySelectorAll("block, shadow"), function (element) {
            if (!Blockly.Blocks[element.getAttribute("type")])
                unknown.push(element);
        });
        unknown.forEach(function (element) {
            console.warn("unknown block left out: " + String(element.getAttribute("type")).slice(0, 40));
            if (element.parentNode)
                element.parentNode.removeChild(element);
        });
        return dom;
    }
    velmarin.readableDom = readableDom;

    function insertXml(xml) {
        if (!xml)
            return false;
        try {
            Blockly.Events.setGroup(true);
            Blockly.Xml.appendDomToWorkspace(readableDom(xml), workspace);
        } catch (error) {
            console.warn("imported blocks unreadable: " + error);
            return false;
        } finally {
            Blockly.Events.setGroup(false);
        }
        return true;
    }
    function settleImport(reply) {
        if (reply.promptVarRename === true) {
            return new Promise(function (resolve) {
                Blockly.dialog.prompt(velmarin.text("RenameVariable", "A variable of this name exists. New name:"),
                    reply.newVarName || "", resolve);
            }).then(function (name) {
                return velmarin.ask(34, { Rename: !!name, VariableId: reply.newVarId || "", VariableName: name || "" });
            }).then(settleImport);
        }
        var inserted = insertXml(reply.BlocklyXML);
        if (inserted)
            markPendingUnresolved();
        if (reply.resolveIds === true)
            velmarin.request(35, {}, function (summary) { velmarin.importSummary = summary; });
        return inserted;
    }
    function importFile(path, fromCodeLibrary) {
        var metrics = workspace.getMetrics();
        return velmarin.ask(33, { fromCodeLibrary: fromCodeLibrary, left: Math.round(metrics.viewLeft),
            top: Math.round(metrics.viewTop), width: Math.round(metrics.viewWidth), height: Math.round(metrics.viewHeight),
            FileName: path, BlocklyXML: app.GetXML(), VariableInfo: "" }).then(settleImport);
    }
    velmarin.importBlocks = function () {
        return velmarin.ask(-7, { type: "OPEN_BLOCKS" }).then(function (chosen) {
            if (!chosen.filePath)
                return false;
            return velmarin.ask(32, { FileName: chosen.filePath, OriginalFileName: chosen.filePath }).then(function (check) {
                var go = Promise.resolve("ok");
                if (check.fileNameOnly)
                    go = messageBox(velmarin.text("NewerFile", "This file was made by a newer version:") + " "
                        + check.fileNameOnly, ["ok", "cancel"]);
                return go.then(function (answer) {
                    return answer === "ok" ? importFile(check.fullFileName || chosen.filePath, false) : false;
                });
            });
        });
    };
    velmarin.addAddIns = function () {
        return velmarin.ask(7, {}).then(function (reply) {
            var files = [];
            (Array.isArray(reply.CodeAddIns) ? reply.CodeAddIns : []).forEach(function (category) {
                (Array.isArray(category.CategoryItems) ? category.CategoryItems : []).forEach(function (item) {
                    if (typeof item.FileName === "string")
                        files.push(item.FileName);
                });
            });
            return files.reduce(function (chain, file) {
                return chain.then(function () { return importFile(file, true); });
            }, Promise.resolve());
        });
    };

    // Sprites: pictures copied into the experiment's sprite folder and named for the drawing blocks.
    velmarin.sprites = { groupSprites: [], sprites: [], images: [] };
    velmarin.addImage = function () {
        return velmarin.ask(-7, { type: "IMAGE" }).then(function (chosen) {
            if (!chosen.filePath)
                return false;
            var name = chosen.filePath.replace(/^.*[\\/]/, "");
            return velmarin.ask(-5, {}).then(function (folder) {
                var separator = (folder.epubImagePath || "").indexOf("\\") >= 0 ? "\\" : "/";
                return velmarin.ask(-8, { sourceFilePath: chosen.filePath,
                    destinationFilePath: folder.epubImagePath + separator + name });
            }).then(function (copied) {
                if (copied.result !== true)
                    return false;
                return velmarin.ask(61, { fileName: name });
            }).then(function (added) {
                if (!added || added.result !== true)
                    return false;
                var id = Date.now();
                velmarin.request(66, { name: name, id: id });
                return velmarin.ask(63, {}).then(function (images) {
                    velmarin.sprites.images = Array.isArray(images.images) ? images.images : [];
                    return velmarin.ask(68, {});
                }).then(function (sprites) {
                    velmarin.sprites.groupSprites = sprites.groupSprites || [];
                    velmarin.sprites.sprites = sprites.sprites || [];
                    return true;
                });
            });
        });
    };

    function setUpWorkspace(language) {
        if (workspace) {
            workspace.dispose();
            workspace = null;
        }
        velmarin.defineBlocks();
        workspace = Blockly.inject("workspace", { toolbox: toolbox(), trashcan: true, sounds: false, media: "blockly/media/",
            zoom: { controls: true, wheel: true, startScale: 0.9 }, move: { scrollbars: true, drag: true, wheel: true } });
        workspace.registerButtonCallback("newNumeric", function () { promptDataSet(true); });
        workspace.registerButtonCallback("newText", function () { promptDataSet(false); });
        workspace.addChangeListener(onWorkspaceChange);
        document.documentElement.lang = language;
        [["exportButton", "Export", "Export…", velmarin.exportBlocks], ["importButton", "Import", "Import…", velmarin.importBlocks],
            ["addInButton", "AddIns", "Add-ins…", velmarin.addAddIns], ["imageButton", "AddImage", "Picture…", velmarin.addImage]]
            .forEach(function (button) {
                var element = document.getElementById(button[0]);
                element.textContent = velmarin.text(button[1], button[2]);
                element.onclick = function () { button[3](); };
            });
        Blockly.dialog.setAlert(function (message, done) { messageBox(message, ["ok"]).then(function () { if (done) done(); }); });
        Blockly.dialog.setConfirm(function (message, done) {
            messageBox(message, ["yes", "no"]).then(function (id) { done(id === "yes"); });
        });
        // The variables' delete and rename reach the program for data sets; refused ones stay.
    }

    function loadBlocklyMessages(language, done) {
        var code = blocklyLanguages[language] || "en";
        if (code === "en")
            return done();
        var script = document.createElement("script");
        script.src = "blockly/msg/" + code + ".js";
        script.onload = done;
        script.onerror = function () { console.warn("no editor texts for " + code); done(); };
        document.head.appendChild(script);
    }

    var started = false;
    function start() {
        if (started)
            return;
        started = true;
        velmarin.request(-1, { Type: 1 }, function (reply) { model.viewModelId = reply.ViewModelID || ""; });
        velmarin.request(-1, { Type: 2 }, function (reply) { model.secondViewModelId = reply.ViewModelID || ""; });
        velmarin.request(0, {}, function (reply) { velmarin.setHardware(reply); });
    }

    window.initialize = function (language, strings) {
        velmarin.strings = strings && typeof strings === "object" ? strings : {};
        loadBlocklyMessages(language, function () {
            setUpWorkspace(language);
            start();
            velmarin.languageLoaded();
        });
    };
    window.initializeUnitStrings = function (units) {
        model.unitNames = units && typeof units === "object" ? units : {};
    };

    window.app = {
        GetXML: function () {
            return workspace ? Blockly.Xml.domToText(Blockly.Xml.workspaceToDom(workspace)) : "";
        },
        SetXML: function (text) {
            if (!workspace)
                return false;
            // A program set by the program is no step of the student's: its events are not recorded.
            loadingXml = true;
            unresolved = {};
            pendingUnresolved = [];
            Blockly.Events.disable();
            try {
                workspace.clear();
                if (text)
                    Blockly.Xml.domToWorkspace(readableDom(text), workspace);
                return true;
            } catch (error) {
                // Broken XML leaves what could be read.
                console.warn("block XML not fully read: " + error);
                return false;
            } finally {
                Blockly.Events.enable();
                loadingXml = false;
                workspace.clearUndo();
                updateUses();
                reportHasBlocks();
            }
        },
        SetSprites: function (object) {
            if (!object || typeof object !== "object")
                return;
            ["groupSprites", "sprites", "images"].forEach(function (key) {
                velmarin.sprites[key] = Array.isArray(object[key]) ? object[key] : [];
            });
        },
        Reset: function () {
            if (!workspace)
                return;
            loadingXml = true;
            unresolved = {};
            pendingUnresolved = [];
            Blockly.Events.disable();
            workspace.clear();
            Blockly.Events.enable();
            loadingXml = false;
            workspace.clearUndo();
            updateUses();
            reportHasBlocks();
        },
        GetLua: function () {
            return workspace && codeBlocks().length > 0 ? velmarin.toLua(workspace) : "";
        },
        GetOrvcode: function () {
            return workspace ? velmarin.toOrvcode(workspace) : "";
        },
        HasCodeBlocks: function () {
            return codeBlocks().length > 0;
        },
        onResolveInvalidMeasurements: function (invalid) {
            if (!invalid || !Array.isArray(invalid.blockIds) || !workspace || !luaText.isEuid(invalid.EUID)) {
                console.warn("unusable invalid-measurement object");
                return;
            }
            markUnresolved(invalid.EUID, invalid.blockIds.map(String), true);
        }
    };

    // An import names its blocks before its reply brings them: the blocks not on the page yet are kept
    // and marked when the reply's blocks arrive.
    var pendingUnresolved = [];
    function markUnresolved(euid, blockIds, keepMissing) {
        // The named blocks are marked and the first brought into view; choosing a measurement in one of
        // them sets it in all of them.
        var marked = [];
        var missing = [];
        blockIds.forEach(function (id) {
            var block = workspace.getBlockById(id);
            if (!block) {
                missing.push(id);
                return;
            }
            if (!block.getField(measurementField)) {
                console.warn("no measurement block " + id);
                return;
            }
            block.setWarningText(velmarin.text("InvalidMeasurement", "Choose a measurement."));
            marked.push(block.id);
        });
        if (keepMissing && missing.length > 0)
            pendingUnresolved.push({ EUID: euid, blockIds: missing });
        else
            missing.forEach(function (id) { console.warn("no measurement block " + id); });
        if (marked.length === 0)
            return;
        unresolved[euid] = (unresolved[euid] || []).concat(marked.filter(function (id) {
            return unresolvedGroupOf(id) === undefined;
        }));
        workspace.centerOnBlock(marked[0]);
        workspace.getBlockById(marked[0]).select();
    }
    function markPendingUnresolved() {
        var pending = pendingUnresolved;
        pendingUnresolved = [];
        pending.forEach(function (group) { markUnresolved(group.EUID, group.blockIds, false); });
    }

    velmarin.workspace = function () { return workspace; };
    velmarin.connectChannel();
})();
