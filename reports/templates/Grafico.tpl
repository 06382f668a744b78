{{%AUTOESCAPE context="HTML"}}
{{!-- A chart, then the quantities (and values) it draws, article by article. --}}
<p align="center"><img src="img:grafico" width="{{LARGHEZZA}}" height="{{ALTEZZA}}"></p>
<table width="100%" cellspacing="0" cellpadding="3" style="border-collapse: collapse">
<thead><tr>{{#COLONNA}}<th align="{{ALLINEA}}" style="white-space: nowrap; background-color: #dfe5ee; border-bottom: 1px solid #555555">{{DIDASCALIA}}</th>{{/COLONNA}}</tr></thead>
{{#RIGA}}<tr>{{#CELLA}}<td align="{{ALLINEA}}" style="border-bottom: 1px solid #d0d0d0">{{TESTO}}</td>{{/CELLA}}</tr>{{/RIGA}}
{{#TOTALE}}<tr><td style="font-weight: bold; border-top: 1px solid #555555">Totale</td><td align="right" style="font-weight: bold; border-top: 1px solid #555555">{{QUANTITA}}</td>{{#VALORE}}<td align="right" style="font-weight: bold; border-top: 1px solid #555555">{{TESTO}}</td>{{/VALORE}}</tr>{{/TOTALE}}
{{#NESSUN_DATO}}<tr><td colspan="{{COLONNE}}" style="font-style: italic">Nessun dato</td></tr>{{/NESSUN_DATO}}
</table>
