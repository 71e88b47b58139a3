"""The plugin's own widgets in Processing's dialogs, where QGIS's do not read
as a QGIS user expects: a number shown as it is written («10», «2,5»,
«0,01»), not «10.000000»: the graticule's interval, in minutes or
kilometres, a perimeter's tolerance, in metres.

Processing imports this by its path, from a parameter's widget_wrapper
metadata, when it builds a dialog; nothing else does, so that qgis_process
never needs it."""

from processing.gui.wrappers import DIALOG_MODELER, WidgetWrapper
from qgis.gui import QgsDoubleSpinBox

from .mensajes import sin_ceros


class CajaSinCeros(QgsDoubleSpinBox):
    def textFromValue(self, valor):  # noqa: N802 - Qt's own name
        return sin_ceros(valor, self.decimals())


class NumeroSinCeros(WidgetWrapper):
    """A number parameter's wrapper: in the dialog and in batch mode a spin box
    with no trailing zeros, to `decimales` places at most (the metadata's
    own), in the modeler Processing's own number field."""

    def createWidget(self, decimales=3):  # noqa: N802 - Processing's own names
        definicion = self.parameterDefinition()
        if self.dialogType == DIALOG_MODELER:
            from processing.gui.NumberInputPanel import ModelerNumberInputPanel

            return ModelerNumberInputPanel(definicion, self.dialog)
        caja = CajaSinCeros()
        caja.setDecimals(decimales)
        caja.setRange(definicion.minimum(), definicion.maximum())
        caja.setSingleStep(1)
        if definicion.defaultValue() is not None:
            caja.setClearValue(float(definicion.defaultValue()))
        caja.valueChanged.connect(lambda _: self.widgetValueHasChanged.emit(self))
        return caja

    def setValue(self, value):  # noqa: N802
        if value is None:
            return
        if self.dialogType == DIALOG_MODELER:
            self.widget.setValue(value)
            return
        try:
            self.widget.setValue(float(value))
        except (TypeError, ValueError):
            pass

    def value(self):
        if self.dialogType == DIALOG_MODELER:
            return self.widget.getValue()
        return self.widget.value()
